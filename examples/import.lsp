;;; Imports the floor plan into the current drawing, as a LISP application
;;; of the host would. Run from the repository root with the template open,
;;; so the plan's blocks, linetypes and text style exist:
;;;   build/release/bin/norvale --open examples/template.dxf \
;;;     --png floorplan.png --save floorplan.dxf examples/import.lsp

;; Norvale's messages come from lang.msg in this folder.
(setq m_adir "examples/")

(DXF_TO_ENTITY "examples/floorplan.dxf")
(princ "\nImported examples/floorplan.dxf.\n")
(princ)
