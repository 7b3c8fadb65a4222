;;; Length units from a LISP application: a length in inches goes in through
;;; USERR1 and comes out as text in USERS1 (UNIT_VAL_TO_STR), and a typed
;;; length goes in through USERS1 and comes out as inches in USERR1
;;; (UNIT_STR_TO_VAL). Notations: 0 decimal, 1 inches, 2 feet and inches
;;; with a fraction, 3 feet and decimal inches.
;;; Run from the repository root: messages come from examples/lang.msg.

(setq m_adir "examples/")

;; 150.5 inches as feet, inches and sixteenths (the third argument 1 turns
;; automatic precision on).
(setvar "USERR1" 150.5)
(UNIT_VAL_TO_STR 2 16 1)
(princ "\n150.5 inches is written ")
(princ (getvar "USERS1"))

;; Writes the length in USERR1 in one notation, then reads the text back.
(defun show-length (notation precision automatic)
  (UNIT_VAL_TO_STR notation precision automatic)
  (princ "\n  notation ")
  (princ notation)
  (princ ": ")
  (princ (getvar "USERS1"))
  (UNIT_STR_TO_VAL notation precision)
  (princ "  reads back as ")
  (princ (getvar "USERR1"))
)

(princ "\n150.0625 inches, automatic precision:")
(foreach notation (list 0 1 2 3)
  (setvar "USERR1" 150.0625)
  (show-length notation 0 1)
)

(princ "\n150.0625 inches, two decimals (halves in notation 2):")
(foreach notation (list 0 1 2 3)
  (setvar "USERR1" 150.0625)
  (show-length notation 2 0)
)

;; Lengths as a person types them; one that is no length reads as 0.
(princ "\nTyped lengths, read in notation 2:")
(foreach typed (list "12' 6 1/2" "12'6.5" "6-1/3\"" "1.23456" "abc")
  (setvar "USERS1" typed)
  (UNIT_STR_TO_VAL 2 0)
  (princ (strcat "\n  " typed " reads as "))
  (princ (getvar "USERR1"))
)
(princ)
