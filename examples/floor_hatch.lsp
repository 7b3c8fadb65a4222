;;; floor_hatch.lsp -- draws a room with a column and hatches its floor
;;; by a point picked inside it, the way a drafting application calls the
;;; host's -HATCH; driven headless by examples/floor_hatch.scr:
;;;   build/release/bin/norvale --script examples/floor_hatch.scr --save out/floor.dxf
;;; The run fails (exit status 1) when the hatch is not what was asked.

;; ROOMOUTLINE: four walls from a corner, the width and depth asked, and
;; a round column in the middle, on layer WALLS.
(defun c:roomoutline (/ corner width depth)
  (setq corner (getpoint "\nRoom corner: "))
  (initget 7)
  (setq width (getdist corner "\nWidth: "))
  (initget 7)
  (setq depth (getdist corner "\nDepth: "))
  (command "_.-LAYER" "_Make" "WALLS" "")
  (command "_.LINE" corner
           (polar corner 0 width)
           (polar (polar corner 0 width) (/ pi 2) depth)
           (polar corner (/ pi 2) depth)
           "_Close")
  (command "_.CIRCLE" (polar (polar corner 0 (/ width 2)) (/ pi 2) (/ depth 2)) (/ depth 10))
  (princ))

;; Reports a check; one that does not hold ends the run with an error
;; (CHECK-FAILED is left undefined on purpose).
(defun expect (what ok)
  (princ (strcat "\n  " (if ok "ok    " "FAILED") " " what))
  (if (not ok) (check-failed what)))

;; FLOORHATCH: the floor around a picked point, in a pattern and scale
;; asked, on layer FLOOR; then checks what -HATCH made.
(defun c:floorhatch (/ inside pattern scale before hatch)
  (setq inside (getpoint "\nPoint inside the room: "))
  (setq pattern (getstring "\nPattern <ANSI31>: "))
  (if (= pattern "") (setq pattern "ANSI31"))
  (initget 6)
  (setq scale (getreal "\nScale <1>: "))
  (if (null scale) (setq scale 1.0))
  (command "_.-LAYER" "_Make" "FLOOR" "")
  (setq before (entlast))
  (command "_.-HATCH" "_Properties" pattern scale 0 inside "")
  (setq hatch (entget (entlast)))
  (expect "a hatch was made" (not (eq before (entlast))))
  (expect "it is a HATCH on FLOOR"
          (and (= (cdr (assoc 0 hatch)) "HATCH") (= (cdr (assoc 8 hatch)) "FLOOR")))
  (expect "its pattern and scale"
          (and (= (cdr (assoc 2 hatch)) (strcase pattern)) (equal (cdr (assoc 41 hatch)) scale 1e-9)))
  ;; The room's walls and the column: two boundary paths.
  (expect "the column is an island" (= (cdr (assoc 91 hatch)) 2))
  (expect "the seed is the picked point" (equal (cdr (assoc 10 (member (assoc 98 hatch) hatch)))
                                                inside 1e-9))
  (setvar "CLAYER" "0")
  (princ))
