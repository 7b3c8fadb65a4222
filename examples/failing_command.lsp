;;; failing_command.lsp -- an application whose command calls go wrong, for
;;; a CI run that must fail: LABEL calls a command the host does not have,
;;; RING hands CIRCLE a radius it refuses. Each prints what the host prints
;;; and the run's exit status is 1:
;;;   build/release/bin/norvale --script examples/failing_command.scr

;; LABEL: a room label by a command that does not exist.
(defun c:label (/ at)
  (initget 1)
  (setq at (getpoint "\nLabel at: "))
  (command "_.ROOMLABEL" at "Kitchen")
  (princ))

;; RING: a circle whose radius is given as a word, refused by CIRCLE;
;; the next argument is the radius it takes instead.
(defun c:ring (/ at)
  (initget 1)
  (setq at (getpoint "\nRing centre: "))
  (command "_.CIRCLE" at "wide" 50)
  (princ))
