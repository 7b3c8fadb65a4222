;;; check_import.lsp -- imports the floor plan and checks what the import
;;; made, the way a LISP application's own test runs headless (in CI, on
;;; Linux). Run from the repository root with the template open, so the
;;; plan's blocks, linetypes and text style exist:
;;;   build/release/bin/norvale --open examples/template.dxf examples/check_import.lsp
;;; The console's exit status is 1 when a check below fails.

(setq m_adir "examples/")
(DXF_TO_ENTITY "examples/floorplan.dxf")

;; How many main entities pass FILTER, an ssget filter list.
(defun count-of (filter / ss)
  (if (setq ss (ssget "X" filter)) (sslength ss) 0))

;; Reports a check; one that does not hold ends the run with an error
;; (the function CHECK-FAILED is left undefined on purpose).
(defun expect (what ok)
  (princ (strcat "\n  " (if ok "ok    " "FAILED") " " what))
  (if (not ok) (check-failed what)))

;; The entity names of a selection set as a list.
(defun names-of (ss / i out)
  (setq i (if ss (sslength ss) 0))
  (while (> i 0)
    (setq i (1- i)
          out (cons (ssname ss i) out)))
  out)

(princ "\n\nEntities by type:")
(foreach type '("LINE" "ARC" "CIRCLE" "POLYLINE" "TEXT" "INSERT" "POINT")
  (princ (strcat "\n  " type ": " (itoa (count-of (list (cons 0 type)))))))

;; tblnext walks a table; each layer's entities through a filter.
(princ "\n\nLayers (colour, entities):")
(setq layer (tblnext "LAYER" T))
(while layer
  (princ (strcat "\n  " (cdr (assoc 2 layer))
                 " (" (itoa (cdr (assoc 62 layer)))
                 ", " (itoa (count-of (list (cons 8 (cdr (assoc 2 layer)))))) ")"))
  (setq layer (tblnext "LAYER")))

;; Wild cards: the furniture's and the doors' blocks by name.
(princ (strcat "\n\nInserts of CHAIR, TABLE or BED: "
               (itoa (count-of '((0 . "INSERT") (2 . "CHAIR,TABLE,BED"))))))

;; Entities' data: the room names and areas are the texts on layer TEXT.
(princ "\n\nTexts on layer TEXT:")
(setq rooms (ssget "X" '((0 . "TEXT") (8 . "TEXT"))) i 0)
(repeat (sslength rooms)
  (setq data (entget (ssname rooms i))
        where (cdr (assoc 10 data))
        i (1+ i))
  (princ (strcat "\n  " (cdr (assoc 1 data))
                 " at " (rtos (car where) 2 2) ", " (rtos (cadr where) 2 2))))

;; entnext meets every entity, a polyline's vertices and SEQEND as well.
(setq e (entnext) names 0 vertices 0)
(while e
  (setq names (1+ names))
  (if (= (cdr (assoc 0 (entget e))) "VERTEX") (setq vertices (1+ vertices)))
  (setq e (entnext e)))

(princ "\n\nChecks:")
(expect "entnext meets each polyline's vertices and its SEQEND"
        (= names (+ (count-of nil) vertices (count-of '((0 . "POLYLINE"))))))
(expect "walls are lines and polylines on WALLS"
        (= (count-of '((8 . "WALLS"))) (count-of '((8 . "WALLS") (0 . "LINE,POLYLINE")))))
(expect "every INSERT names a block of the drawing"
        (not (member nil
                     (mapcar '(lambda (e) (tblsearch "BLOCK" (cdr (assoc 2 (entget e)))))
                             (names-of (ssget "X" '((0 . "INSERT"))))))))
(expect "the coloured layers' entities take their colour from the layer"
        (= (count-of '((62 . 256))) (count-of nil)))
(princ (strcat "\n\nThe last entity made: " (cdr (assoc 0 (entget (entlast))))
               " on layer " (cdr (assoc 8 (entget (entlast))))))
(princ "\n")
(princ)
