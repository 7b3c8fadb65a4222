;;; check_room_corners.lsp -- checks the drawing examples/room_corners.scr
;;; saved: four rounded corners, the bottom wall cut by the door's jambs.
;;;   build/release/bin/norvale --no-module --open out/room.dxf examples/check_room_corners.lsp
;;; The console's exit status is 1 when a check below fails.

(setq failures 0)
(defun check (what got want)
  (if (equal got want 1e-6)
    (princ (strcat "\n  ok     " what))
    (progn
      (setq failures (1+ failures))
      (princ (strcat "\n  FAILED " what ": " (vl-prin1-to-string got))))))

(defun found (filter / ss) (if (setq ss (ssget "X" filter)) (sslength ss) 0))

;; The ends of each wall line, from left to right and bottom to top.
(defun wall-lines (/ ss i e out)
  (setq ss (ssget "X" '((0 . "LINE") (8 . "WALLS"))) i 0)
  (while (< i (sslength ss))
    (setq e (entget (ssname ss i))
          out (cons (vl-sort (list (cdr (assoc 10 e)) (cdr (assoc 11 e)))
                             '(lambda (a b) (if (equal (car a) (car b) 1e-9)
                                              (< (cadr a) (cadr b)) (< (car a) (car b)))))
                    out)
          i (1+ i)))
  (vl-sort out '(lambda (a b) (if (equal (caar a) (caar b) 1e-9)
                                (< (cadar a) (cadar b)) (< (caar a) (caar b))))))

(check "four corner arcs" (found '((0 . "ARC") (8 . "WALLS") (40 . 20.0))) 4)
(check "five wall lines" (found '((0 . "LINE") (8 . "WALLS"))) 5)
(check "two jambs" (found '((0 . "LINE") (8 . "DOORS"))) 2)
(check "walls cut at the fillets and the door"
       (wall-lines)
       '(((0.0 20.0 0.0) (0.0 280.0 0.0))
         ((20.0 0.0 0.0) (100.0 0.0 0.0))
         ((20.0 300.0 0.0) (380.0 300.0 0.0))
         ((190.0 0.0 0.0) (380.0 0.0 0.0))
         ((400.0 20.0 0.0) (400.0 280.0 0.0))))
(check "the lower left arc's centre"
       (cdr (assoc 10 (entget (ssname (ssget "X" '((0 . "ARC") (10 20.0 20.0 0.0))) 0))))
       '(20.0 20.0 0.0))
(if (> failures 0)
  (check-failed failures)  ; undefined on purpose: the run fails
  (princ "\nroom_corners: all checks passed"))
(princ)
