;;; check_takeoff.lsp -- checks the drawing examples/takeoff.scr saved: one
;;; label per curve with its length (and area when closed), the frame around
;;; them and the sum, all on layer TAKEOFF, read back through the objects.

(setq failures 0)
(defun expect (what ok)
  (princ (strcat "\n  " (if ok "ok    " "FAILED") " " what))
  (if (not ok) (setq failures (1+ failures))))

(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument (vlax-get-acad-object)))
      labels nil
      frames nil)
(vlax-for obj ms
  (if (= (vla-get-Layer obj) "TAKEOFF")
    (cond ((= (vla-get-ObjectName obj) "AcDbText")
           (setq labels (cons (vla-get-TextString obj) labels)))
          ((vlax-curve-isClosed obj) (setq frames (cons obj frames))))))

(expect "a label per curve and the sum" (= (length labels) 6))
(foreach text '("AcDbLine L=100.00" "AcDbLine L=60.00" "AcDbCircle L=62.83 A=314.16"
                "AcDbArc L=62.83" "AcDbPolyline L=160.00 A=1600.00"
                "Curves: 5, total length 445.66")
  (expect text (member text labels)))
(expect "one frame" (= (length frames) 1))
(expect "the frame 5 units clear of the curves"
        (equal (vlax-get (car frames) 'Coordinates)
               '(-5.0 -5.0 0.0 165.0 -5.0 0.0 165.0 125.0 0.0 -5.0 125.0 0.0) 1e-9))
(expect "its area" (equal (vlax-curve-getArea (car frames)) (* 170.0 130.0) 1e-9))
(expect "the labels at the curves' middles"
        (ssget "X" '((0 . "TEXT") (8 . "TAKEOFF") (10 50.0 0.0 0.0))))
(if (= failures 0)
  (princ "\ncheck_takeoff: all checks passed")
  (check-failed failures))
(princ)
