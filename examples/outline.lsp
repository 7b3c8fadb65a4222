;;; outline.lsp -- a room's outline and its door, each command started by
;;; one call of command and fed its points call by call, as the program
;;; works them out; the door's far end is left to the user. Driven by
;;; examples/outline.scr:
;;;   build/release/bin/norvale --script examples/outline.scr --save out/outline.dxf

;; The corners of a WIDTH by DEPTH room from its lower left corner.
(defun outline-corners (corner width depth / x y)
  (setq x (car corner)
        y (cadr corner))
  (list (list x y)
        (list (+ x width) y)
        (list (+ x width) (+ y depth))
        (list x (+ y depth))))

;; OUTLINE: a closed outline on layer WALLS, running object snaps off
;; meanwhile and the layer and snaps put back after.
(defun c:outline (/ snaps corner width depth)
  (setq snaps (getvar "OSMODE"))
  (command "_.OSMODE" 0)
  (command "_.-LAYER" "_Make" "WALLS" "_Make" "DOORS" "")
  (command "_.CLAYER" "WALLS")
  (initget 1)
  (setq corner (getpoint "\nRoom corner: "))
  (initget 7)
  (setq width (getdist corner "\nWidth: "))
  (initget 7)
  (setq depth (getdist corner "\nDepth: "))
  (command "_.PLINE")
  (foreach p (outline-corners corner width depth)
    (command p))
  (command "_Close")
  (command "_.CLAYER" "0")
  (command "OSMODE" snaps)
  (princ))

;; DOOR: a door line on layer DOORS from the point given; the command is
;; still asking for the far end when DOOR returns, and the user answers.
(defun c:door (/ at)
  (initget 1)
  (setq at (getpoint "\nDoor at: "))
  (command "_.CLAYER" "DOORS")
  (command "_.LINE" at))
