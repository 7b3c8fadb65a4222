;; tag_walls.lsp -- labels each wall with its length.
;; TAGWALLS asks for objects, keeps only the lines on layer WALLS among
;; them (a selection filter), and writes each one's length at its middle
;; on layer TAGS. examples/tag_walls.scr answers it with a window.

(defun tag-walls-middle (a b)
  (mapcar '(lambda (x y) (/ (+ x y) 2.0)) a b))

(defun c:TAGWALLS (/ walls i wall from to)
  (setq walls (ssget '((0 . "LINE") (8 . "WALLS"))))
  (if walls
    (progn
      (setq i 0)
      (repeat (sslength walls)
        (setq wall (entget (ssname walls i))
              from (cdr (assoc 10 wall))
              to (cdr (assoc 11 wall))
              i (1+ i))
        (entmake (list '(0 . "TEXT") '(8 . "TAGS") '(40 . 2.5)
                       (cons 10 (tag-walls-middle from to))
                       (cons 1 (rtos (distance from to) 2 2)))))
      (princ (strcat "\n" (itoa (sslength walls)) " walls tagged.")))
    (princ "\nNo walls selected."))
  (princ))
