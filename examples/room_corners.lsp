;;; room_corners.lsp -- draws a room's walls as lines, rounds their corners
;;; with FILLET and cuts a door opening out of a wall with TRIM, as a
;;; drafting application calls the host's editing commands:
;;;   build/release/bin/norvale --script examples/room_corners.scr --save out/room.dxf
;;; examples/check_room_corners.lsp checks the saved drawing.

;; OUTLINE: the four walls of a room on layer WALLS, from its lower left
;; corner, width and depth.
(defun c:outline (/ p w d)
  (initget 1)
  (setq p (getpoint "\nLower left corner: "))
  (initget 7)
  (setq w (getdist p "\nWidth: "))
  (initget 7)
  (setq d (getdist p "\nDepth: "))
  (command "_.-LAYER" "_Make" "WALLS" "_Color" "1" "" "")
  (setq *room* (list p w d))
  (command "_.LINE" p (polar p 0 w) (list (+ (car p) w) (+ (cadr p) d))
           (list (car p) (+ (cadr p) d)) "_Close")
  (princ))

;; CORNERS: each corner rounded with the radius asked, picking the two
;; walls near it.
(defun c:corners (/ r p w d x0 y0 x1 y1 m)
  (if (null *room*) (progn (princ "\nDraw the OUTLINE first.") (exit)))
  (initget 6)
  (setq r (getdist "\nCorner radius: "))
  (setq p (car *room*) w (cadr *room*) d (caddr *room*)
        x0 (car p) y0 (cadr p) x1 (+ x0 w) y1 (+ y0 d) m (/ (min w d) 4))
  (setvar "FILLETRAD" r)
  (foreach corner (list (list (list (+ x0 m) y0) (list x0 (+ y0 m)))
                        (list (list (- x1 m) y0) (list x1 (+ y0 m)))
                        (list (list x1 (- y1 m)) (list (- x1 m) y1))
                        (list (list (+ x0 m) y1) (list x0 (- y1 m))))
    (command "_.FILLET" (car corner) (cadr corner)))
  (princ))

;; DOOR: an opening in the bottom wall, its jambs drawn across the wall on
;; layer DOORS and the wall between them trimmed away.
(defun c:door (/ at width p y a b)
  (if (null *room*) (progn (princ "\nDraw the OUTLINE first.") (exit)))
  (initget 5)
  (setq at (getdist "\nDistance from the left wall: "))
  (initget 7)
  (setq width (getdist "\nDoor width: "))
  (setq p (car *room*) y (cadr p)
        a (+ (car p) at) b (+ a width))
  (command "_.-LAYER" "_Make" "DOORS" "")
  (command "_.LINE" (list a (- y 10)) (list a (+ y 10)) "")
  (setq ja (entlast))
  (command "_.LINE" (list b (- y 10)) (list b (+ y 10)) "")
  (setq jb (entlast))
  (command "_.TRIM" ja jb "" (list (/ (+ a b) 2) y) "")
  (command "_.-LAYER" "_Set" "WALLS" "")
  (princ))
