// LISP helpers the command tests share, for short expectations: (count)
// the entities ssget finds, (verts E) a polyline's vertices, an
// LWPOLYLINE's at its elevation, else its VERTEX entities'; groups and
// rounded numbers.
#ifndef NORVALE_TESTS_COMMANDS_COMMAND_TEST_HELPERS_H
#define NORVALE_TESTS_COMMANDS_COMMAND_TEST_HELPERS_H

namespace command_testing {

inline constexpr const wchar_t* kCountAndVerts =
    L"(defun count () (if (ssget \"X\") (sslength (ssget \"X\")) 0))"
    L"(defun verts (e / out g)"
    L"  (if (= (cdr (assoc 0 (setq g (entget e)))) \"LWPOLYLINE\")"
    L"    (foreach p g (if (= (car p) 10)"
    L"      (setq out (cons (list (cadr p) (caddr p) (cdr (assoc 38 g))) out))))"
    L"    (progn (setq e (entnext e))"
    L"      (while (= (cdr (assoc 0 (entget e))) \"VERTEX\")"
    L"        (setq out (cons (cdr (assoc 10 (entget e))) out) e (entnext e)))))"
    L"  (reverse out))";

// (g E CODES) the values of an entity's groups; (rd X) X with its reals
// rounded to three decimals, in lists too.
inline constexpr const wchar_t* kGroupsAndRounding =
    L"(defun g (e codes) (mapcar '(lambda (c) (cdr (assoc c (entget e)))) codes))"
    L"(defun r3 (x) (/ (fix (+ (* x 1000) (if (minusp x) -0.5 0.5))) 1000.0))"
    L"(defun rd (x) (cond ((= (type x) 'REAL) (r3 x)) ((listp x) (mapcar 'rd x)) (T x)))";

}  // namespace command_testing

#endif
