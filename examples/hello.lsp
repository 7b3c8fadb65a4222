;;; hello.lsp -- a first look at Norvale's AutoLISP console.
;;; Run it from the repository root:
;;;   build/release/bin/norvale examples/hello.lsp

;; Norvale prints numbered messages from lang.msg in the folder that m_adir
;; names; the name ends with a separator. This path is relative to where
;; the console runs.
(setq m_adir "examples/")

(princ "Hello from the Norvale console!\n\n")

;; A function of our own. `text` after the slash is local: it is nil on
;; entry and gone again afterwards.
(defun greet (name / text)
  (setq text (strcat "Hello, " name "!"))
  (princ text)
  (terpri)
  (strlen text))

(greet "drafter")

;; A loop: every foot from one to four, in inches and in feet.
(setq inches 12)
(while (<= inches 48)
  (princ (strcat (itoa inches) " in = "))
  (princ (/ inches 12.0))
  (princ " ft\n")
  (setq inches (+ inches 12)))

;; Strings: walk a list of layer names.
(foreach layer '("WALLS" "DOORS" "GRID")
  (princ (strcat "Layer " layer " has " (itoa (strlen layer)) " letters, starting with "
                 (substr layer 1 1) "\n")))

;; The system variables that the length conversions exchange values through.
(setvar "USERR1" 150.5)
(setvar "USERS1" "12'-6\"")
(princ "\nUSERR1 = ")
(princ (getvar "USERR1"))
(princ "\nUSERS1 = ")
(princ (getvar "USERS1"))
(terpri)

;; The six functions the module defines. Their type is EXRXSUBR: functions
;; of a loaded module. (With --no-module they are not defined.)
(defun show (name kind)
  (princ (strcat "\n  " name " "))
  (princ (if kind kind "is not defined: was the module loaded?")))

(princ "\nNorvale's functions:")
(show "DXF_TO_ENTITY  " (type DXF_TO_ENTITY))
(show "START_WAIT_EXE " (type START_WAIT_EXE))
(show "DELETE_FILE    " (type DELETE_FILE))
(show "RENAME_FILE    " (type RENAME_FILE))
(show "UNIT_VAL_TO_STR" (type UNIT_VAL_TO_STR))
(show "UNIT_STR_TO_VAL" (type UNIT_STR_TO_VAL))
(princ "\n\nDone.\n")
(princ)
