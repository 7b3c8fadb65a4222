;;; takeoff.lsp -- a quantity take-off written the modern way, through the
;;; host's ActiveX objects: it gets the document, opens an undo mark, walks
;;; model space with vlax-for, measures every curve with the vlax-curve-
;;; functions, and labels each one, frames them all and sums them up through
;;; model space's Add methods, on a layer of its own. One UNDO takes it back.
;;; Run headless from the repository root:
;;;   build/release/bin/norvale --open examples/template.dxf \
;;;     --script examples/takeoff.scr --save out/takeoff.dxf

(vl-load-com)

;; Whether OBJ is a curve: the curve functions refuse anything else.
(defun takeoff-curve-p (obj)
  (not (vl-catch-all-error-p (vl-catch-all-apply 'vlax-curve-getEndParam (list obj)))))

;; The corners of the box around OBJECTS, as (LOW HIGH) lists.
(defun takeoff-extents (objects / low high lo hi)
  (foreach obj objects
    (vla-GetBoundingBox obj 'lo 'hi)
    (setq lo (vlax-safearray->list lo)
          hi (vlax-safearray->list hi)
          low (if low (mapcar 'min low lo) lo)
          high (if high (mapcar 'max high hi) hi)))
  (list low high))

(defun c:TAKEOFF (/ doc ms curves len mid label total box low high frame note)
  (setq doc (vla-get-ActiveDocument (vlax-get-acad-object))
        ms (vla-get-ModelSpace doc))
  (vla-StartUndoMark doc)
  (vla-Add (vla-get-Layers doc) "TAKEOFF")
  ;; Gathered first: what TAKEOFF adds must not be walked and measured too.
  (vlax-for obj ms
    (if (and (/= (strcase (vla-get-Layer obj)) "TAKEOFF") (takeoff-curve-p obj))
      (setq curves (cons obj curves))))
  (setq curves (reverse curves)
        total 0.0)
  (foreach obj curves
    (setq len (vlax-curve-getDistAtParam obj (vlax-curve-getEndParam obj))
          mid (vlax-curve-getPointAtDist obj (/ len 2.0))
          total (+ total len)
          label (strcat (vla-get-ObjectName obj) " L=" (rtos len 2 2)
                        (if (vlax-curve-isClosed obj)
                          (strcat " A=" (rtos (vlax-curve-getArea obj) 2 2))
                          "")))
    (vla-put-Layer (vla-AddText ms label (vlax-3d-point mid) 2.5) "TAKEOFF"))
  (setq box (takeoff-extents curves)
        low (mapcar '(lambda (x) (- x 5.0)) (car box))
        high (mapcar '(lambda (x) (+ x 5.0)) (cadr box))
        frame (vlax-invoke ms 'AddLightWeightPolyline
                (list (car low) (cadr low) (car high) (cadr low)
                      (car high) (cadr high) (car low) (cadr high))))
  (vla-put-Closed frame :vlax-true)
  (vla-put-Layer frame "TAKEOFF")
  (setq note (vla-AddText ms (strcat "Curves: " (itoa (length curves))
                                     ", total length " (rtos total 2 2))
                          (vlax-3d-point (car low) (- (cadr low) 10.0) 0.0) 3.5))
  (vla-put-Layer note "TAKEOFF")
  (vla-EndUndoMark doc)
  (princ (strcat "\nTAKEOFF: " (itoa (length curves)) " curves, " (rtos total 2 2) " long"))
  (princ))
