;;; dimension_chain.lsp -- dimensions a row of openings along a wall: the
;;; first with DIMLINEAR, the rest continued with DIMCONTINUE, the overall
;;; length from a baseline; driven by examples/dimension_chain.scr:
;;;   build/release/bin/norvale --script examples/dimension_chain.scr --save out/chain.dxf

;; WALLCHAIN: a wall from its start point, the points along it to
;; dimension (Enter ends), and how far below the chain goes.
(defun c:wallchain (/ start points next offset first)
  (setq start (getpoint "\nWall start: "))
  (while (setq next (getpoint start "\nNext point along the wall: "))
    (setq points (cons next points)))
  (setq points (reverse points))
  (initget 7)
  (setq offset (getdist "\nChain offset: "))
  (command "_.-LAYER" "_Make" "WALLS" "")
  (command "_.LINE" start (last points) "")
  (command "_.-LAYER" "_Make" "DIMS" "")
  (setvar "DIMSCALE" 10)
  (setvar "DIMDEC" 0)
  ;; The first dimension, then one continued to each point after it.
  (command "_.DIMLINEAR" start (car points) (polar start (- (/ pi 2)) offset))
  (setq first (entlast))
  (foreach p (cdr points) (command "_.DIMCONTINUE" p "" ""))
  ;; The whole length, one step further out, from the first origin.
  (command "_.DIMBASELINE" "_Select" first (last points) "" "")
  (setvar "CLAYER" "0")
  (princ))
