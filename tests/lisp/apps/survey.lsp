;;; survey.lsp -- what a LISP application checks after an import: how many
;;; entities of each type the drawing holds, how many names a walk meets,
;;; and one entity's data.

;; The number of main entities of TYPE (a wcmatch pattern), 0 for none.
(defun survey-count (type / ss)
  (setq ss (ssget "X" (list (cons 0 type))))
  (if ss (sslength ss) 0))

;; ((TYPE . COUNT) ...) for each type of TYPES.
(defun survey-counts (types)
  (mapcar '(lambda (type) (cons type (survey-count type))) types))

;; Every name entnext gives, a polyline's vertices and SEQEND included.
(defun survey-walk (/ e n)
  (setq n 0 e (entnext))
  (while e
    (setq n (1+ n) e (entnext e)))
  n)

;; The groups CODES of the first entity of TYPE: (VALUE ...), nil for none.
(defun survey-first (type codes / ss data)
  (if (setq ss (ssget "X" (list (cons 0 type))))
    (progn
      (setq data (entget (ssname ss 0)))
      (mapcar '(lambda (code) (cdr (assoc code data))) codes))))
