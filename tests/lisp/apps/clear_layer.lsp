;;; clear_layer.lsp -- the modern way of clearing a layer: a named set from
;;; the document's SelectionSets (made anew when one of the name is left
;;; over), filled by Select with a filter, walked with vlax-for and erased;
;;; what is left is checked with ssget afterwards.
;;; norvale tests/lisp/apps/clear_layer.lsp
(setq failures 0)
(defun check (what got want)
  (if (not (equal got want 1e-9))
    (progn
      (setq failures (1+ failures))
      (princ (strcat "\nFAILED " what ":\n  got  " (vl-prin1-to-string got)
                     "\n  want " (vl-prin1-to-string want))))))

(setq doc (vla-get-ActiveDocument (vlax-get-acad-object))
      ms (vla-get-ModelSpace doc))
(vla-Add (vla-get-Layers doc) "SCRAP")
(foreach x '(0 10 20)
  (vla-put-Layer (vla-AddCircle ms (vlax-3d-point x 0 0) 2.0) "SCRAP")
  (vla-AddLine ms (vlax-3d-point x 5 0) (vlax-3d-point (+ x 5) 5 0)))
(vla-put-Layer (vla-AddLine ms (vlax-3d-point 0 -5 0) (vlax-3d-point 5 -5 0)) "SCRAP")

;; A set of this name may be left from an earlier run: start from a new one.
(defun fresh-set (name / sets old)
  (setq sets (vla-get-SelectionSets doc))
  (if (not (vl-catch-all-error-p (setq old (vl-catch-all-apply 'vla-Item (list sets name)))))
    (vla-Delete old))
  (vla-Add sets name))

(defun variant-array (type items)
  (vlax-make-variant
    (vlax-safearray-fill (vlax-make-safearray type (cons 0 (1- (length items)))) items)))

(defun select-on-layer (set layer kind)
  (vla-Select set acSelectionSetAll nil nil
              (variant-array vlax-vbInteger '(8 0))
              (variant-array vlax-vbVariant (list layer kind))))

(setq scrap (fresh-set "CLEAR_LAYER"))
(check "a second set of the name is refused"
       (vl-catch-all-error-p (vl-catch-all-apply 'vla-Add (list (vla-get-SelectionSets doc) "CLEAR_LAYER")))
       T)
(setq scrap (fresh-set "CLEAR_LAYER"))
(select-on-layer scrap "SCRAP" "CIRCLE")
(check "the circles on SCRAP" (vla-get-Count scrap) 3)

(setq total 0.0)
(vlax-for circle scrap
  (setq total (+ total (vla-get-Area circle))))
(check "their area" total (* 3 pi 4.0))

(vla-Erase scrap)
(check "the set is empty after Erase" (vla-get-Count scrap) 0)
(check "no circle is left" (ssget "X" '((0 . "CIRCLE"))) nil)
(check "the SCRAP line stays" (sslength (ssget "X" '((8 . "SCRAP")))) 1)
(check "the other lines stay" (sslength (ssget "X" '((0 . "LINE") (8 . "0")))) 3)
(vla-Delete scrap)
(check "the set is gone" (vla-get-Count (vla-get-SelectionSets doc)) 0)

(if (= failures 0)
  (princ "\nclear_layer: all checks passed")
  (princ (strcat "\nclear_layer: " (itoa failures) " checks FAILED")))
(princ)
