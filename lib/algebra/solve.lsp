% Solving one equation for one unknown: SOLVE, the solver core SOLEXP with
  its kernel search, the inversion SOLF, and the root formulas QUADRAT,
  CUBIC and QUARTIC. Load through DRIVER after the calculus files. The
  unknown is UNK, bound by SOLVE (and by SOLDE); a solution is an equation
  (== UNK value), a solution set a list of them, shown as a column. Locals
  are EX.. and LEX.. only: expressions are evaluated again in here. %

EVAL ((: TRGS (' (SIN COS SEC CSC TAN COT))))
EVAL ((: LOGS (' (LOG))))
% The primitive cube roots of unity. %
EVAL ((: #OMEGA (+ (* -1 (^ 2 -1)) (* (^ 2 -1) (^ 3 (^ 2 -1)) #I))))
EVAL ((: #OMSQ (+ (* -1 (^ 2 -1)) (* -1 (^ 2 -1) (^ 3 (^ 2 -1)) #I))))

% Inverse functions: INV always, PINV (the principal inverse) only while
  PBRCH is set. %
EVAL ((PUT (' ATAN) (' INV) (' TAN)))
EVAL ((PUT (' ASIN) (' INV) (' SIN)))
EVAL ((PUT (' ACOS) (' INV) (' COS)))
EVAL ((PUT (' ACOT) (' INV) (' COT)))
EVAL ((PUT (' ASEC) (' INV) (' SEC)))
EVAL ((PUT (' ACSC) (' INV) (' CSC)))
EVAL ((PUT (' COT) (' PINV) (' ACOT)))
EVAL ((PUT (' SEC) (' PINV) (' ASEC)))
EVAL ((PUT (' CSC) (' PINV) (' ACSC)))

% SOLVE: the column of the solutions of EX1 = 0 (or of an equation) for
  the unknown. A missing argument leaves the call as it stands. %
PUTD (SOLVE (FUNCTION (EX1 UNK)
  ((OR (EQ EX1 FALSE) (EQ UNK FALSE)) (LIST (' ?) (LIST (' SOLVE) EX1 UNK)))
  ((EQUATION EX1) (SOLVE (- (SECOND EX1) (THIRD EX1)) UNK))
  (ADJOIN (' "{") (SOLEXP EX1 LOGEXPD TRGEXPD TRGSQ))))

% EVSUBN: several substitutions, one evaluation. %
PUTD (EVSUBN (FUNCTION LEX1 (#EVSUBN (FIRST LEX1) (REST LEX1))))
PUTD (#EVSUBN (FUNCTION (EX1 LEX1)
  (LOOP
    ((OR (EMPTY LEX1) (EMPTY (REST LEX1))) (EVAL EX1))
    (: EX1 (SUB EX1 (FIRST LEX1) (SECOND LEX1)))
    (: LEX1 (RREST LEX1)))))

% Does EX1 hold an application of one of the heads LEX1 to something that
  involves the unknown? %
PUTD (#HASFUN (FUNCTION (EX1 LEX1)
  ((ATOM EX1) FALSE)
  ((AND (MEMBER (FIRST EX1) LEX1) (NOT (FREE (REST EX1) UNK))))
  (LOOP
    ((ATOM (: EX1 (REST EX1))) FALSE)
    ((#HASFUN (FIRST EX1) LEX1)))))

% SOLEXP: the list of solutions of EX1 = 0. The flags come in as the
  caller's values and are changed here for the extent of the search. The
  form as given is tried first; when it leaves a factor unsolved, the
  prepared form is tried: logarithms of the unknown joined, trigonometric
  functions of it brought to powers of one function where that can be
  done. (Joining first would turn 2*LN(X) - 6 into LN(X^2) - 6, whose
  solutions X = -#E^3 does not satisfy the equation as given.) EX2 is the
  form as given and LEX2 its solutions, LEX1 those of the prepared form. %
PUTD (SOLEXP (FUNCTION (EX1 LOGEXPD TRGEXPD TRGSQ EX2 LEX1 LEX2)
  ((ZERO (NUM (FCTR EX1))) (LIST (LIST (' ==) UNK (ARB))))
  (: EX2 EX1)
  (: LEX2 (#SOLFACTORS EX2 TRGEXPD LOGEXPD))
  ((NOT (#UNSOLVED LEX2)) LEX2)
  (((#HASFUN EX1 LOGS) (: LOGEXPD -30) (: EX1 (EVAL EX1))))
  (((#HASFUN EX1 TRGS)
     (: TRGEXPD 30)
     (: EX1 (NUM (EXPD (EVAL EX1))))
     (((#HASFUN EX1 TRGS)
        (: TRGEXPD -30)
        (: TRGSQ -30)
        (: EX1 (EVAL EX1))
        (((#HASFUN EX1 TRGS) (: TRGSQ 1) (: EX1 (EVAL EX1))))))))
  ((= EX1 EX2) LEX2)
  ((ZERO (NUM (FCTR EX1))) (LIST (LIST (' ==) UNK (ARB))))
  (: LEX1 (#SOLFACTORS EX1 TRGEXPD LOGEXPD))
  ((#UNSOLVED LEX1) LEX2)
  LEX1))

% The union of the solutions of the factors that involve the unknown,
  found with the trigonometric and logarithmic rules off; none when EX1 is
  free of the unknown. The factors as they stand are tried first (EXPD
  would write TAN(X) through SIN(X) and COS(X), two kernels), then the
  factors of FCTR, each expanded over a common denominator. %
PUTD (#SOLFACTORS (FUNCTION (EX1 TRGEXPD LOGEXPD LEX1)
  (: TRGEXPD 0)
  (: LOGEXPD 0)
  ((FREE EX1 UNK) FALSE)
  (: LEX1 (#SOLEACH (LISTPROD (NUM EX1)) FALSE))
  ((NOT (#UNSOLVED LEX1)) LEX1)
  (#SOLEACH (LISTPROD (NUM (FCTR EX1))) TRUE)))

% LEX1 holds the factors still to solve and EX2 the current one, EX1 is
  TRUE when each is expanded first, LEX2 the union of their solutions. %
PUTD (#SOLEACH (FUNCTION (LEX1 EX1 LEX2 EX2)
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: EX2 (POP LEX1))
    (((NOT (FREE EX2 UNK)) (: LEX2 (#UNION LEX2 (#SOLFACTOR EX2 EX1))))))))

% Is one of the solutions not solved for the unknown? %
PUTD (#UNSOLVED (FUNCTION (LEX1)
  (LOOP
    ((EMPTY LEX1) FALSE)
    ((NOT (EQ (SECOND (POP LEX1)) UNK)) TRUE))))

% The union of two solution lists, keeping the order of finding. %
PUTD (#UNION (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX2) LEX1)
    (: LEX1 (#ADDSOL (POP LEX2) LEX1)))))

% One solution added at the end; a repeated root is kept, for a polynomial
  of degree n has n roots counted with their multiplicity. %
PUTD (#ADDSOL (FUNCTION (EX1 LEX1) (APPEND LEX1 (LIST EX1))))

% The solutions of one factor (expanded first when EX2 is set): a
  differential equation goes to SOLDE, a sum to the kernel search,
  anything else is itself the kernel. %
PUTD (#SOLFACTOR (FUNCTION (EX1 EX2)
  (((IDENTITY EX2) (: EX1 (NUM (EXPD EX1)))))
  ((FREE EX1 UNK) FALSE)
  ((AND (GETD (' SOLDE)) (GETD (' HIGHDIF)) (HIGHDIF EX1 UNK))
    (: EX2 (SOLDE EX1 UNK))
    ((AND (NOT (ATOM EX2)) (EQ (FIRST EX2) (' "{"))) (REST EX2))
    (LIST (LIST (' ==) EX1 0)))
  ((SUM EX1) (#SOLSUM EX1))
  (SOLF EX1 0)))

% The kernel search over the terms of a sum. Each term is a part free of
  the unknown times a kernel; every kernel must be a power of one common
  kernel b^e with a rational exponent ratio. LEX1 holds triples (ratio
  coefficient) per term, EX2 is the first kernel's base, EX3 its exponent,
  EX4 the constant term. The degrees are the ratios over their gcd EX5,
  the common kernel is b^(e*EX5). EX1 is the sum and LEX2 its terms still
  to do (later the triples), EX6 the current term (later the coefficient
  list, constant first), EX7 its (kernel . free part) (later a degree,
  then the roots) and EX8 its kernel (later a ratio, then the common
  kernel). %
PUTD (#SOLSUM (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4 EX5 EX6 EX7 EX8)
  (: LEX2 (REST EX1))
  (: EX4 0)
  (LOOP
    ((EMPTY LEX2))
    (: EX6 (POP LEX2))
    (COND
      ((FREE EX6 UNK) (: EX4 (+ EX4 EX6)))
      (TRUE
        (: EX7 (#KERNSPLIT EX6))
        (: EX8 (FIRST EX7))
        (COND
          ((NOT EX2) (: EX2 (BASE EX8)) (: EX3 (EXPON EX8)) (PUSH (ADJOIN 1 (REST EX7)) LEX1))
          ((NOT (= (BASE EX8) EX2)) (: LEX1 (' FAIL)) (: LEX2 FALSE))
          (TRUE
            (: EX8 (/ (EXPON EX8) EX3))
            (COND
              ((AND (NUMBER EX8) (NOT (NEGCOEF EX8))) (PUSH (ADJOIN EX8 (REST EX7)) LEX1))
              (TRUE (: LEX1 (' FAIL)) (: LEX2 FALSE))))))))
  ((ATOM LEX1) (LIST (LIST (' ==) EX1 0)))
  (: EX5 (#RATGCD LEX1))
  (: EX6 (LIST EX4 0 0 0 0))
  (: LEX2 LEX1)
  (LOOP
    ((EMPTY LEX2))
    (: EX7 (/ (FIRST (FIRST LEX2)) EX5))
    ((OR (NOT (INTEGER EX7)) (< 4 EX7)) (: EX6 FALSE))
    (#ADDCOEF EX6 EX7 (REST (POP LEX2))))
  ((NOT EX6) (LIST (LIST (' ==) EX1 0)))
  (: EX7 (#RATROOTS EX6))
  (: EX8 (#POWER EX2 (* EX3 EX5)))
  (: LEX2 FALSE)
  (LOOP
    ((EMPTY EX7) LEX2)
    (: LEX2 (#UNION LEX2 (SOLF EX8 (POP EX7)))))))

% A term as (kernel . free part). %
PUTD (#KERNSPLIT (FUNCTION (EX1 LEX1 LEX2)
  ((NOT (PRODUCT EX1)) (ADJOIN EX1 1))
  (: EX1 (REST EX1))
  (LOOP
    ((EMPTY EX1) (ADJOIN (MKPROD (REVERSE LEX2)) (MKPROD (REVERSE LEX1))))
    (COND
      ((FREE (FIRST EX1) UNK) (PUSH (POP EX1) LEX1))
      ((PUSH (POP EX1) LEX2))))))

% The gcd of the positive rational ratios in the pairs LEX1: the gcd of
  the numerators over the lcm of the denominators. %
PUTD (#RATGCD (FUNCTION (LEX1 EX1 EX2)
  (: EX1 0)
  (: EX2 1)
  (LOOP
    ((EMPTY LEX1) (/ EX1 EX2))
    (: EX1 (GCD EX1 (#NUMN (FIRST (FIRST LEX1)))))
    (: EX2 (LCM EX2 (#NUMD (FIRST (POP LEX1))))))))

% Adds EX3 to the coefficient of degree EX2 in the list EX1 (in place). %
PUTD (#ADDCOEF (FUNCTION (EX1 EX2 EX3)
  (LOOP
    ((ZERO EX2) (REPLACEF EX1 (+ (FIRST EX1) EX3)))
    (: EX1 (REST EX1))
    (: EX2 (- EX2 1)))))

% The roots of a polynomial of degree 3 or 4 with rational coefficients
  LEX1 (constant first, five of them) begin with its rational roots: each
  root p/q found among the divisors p of the constant term and q of the
  leading coefficient is divided out, so that the formulas see only what
  is left (X^3 - 6*X^2 + 11*X - 6 has the roots 1, 2 and 3, which the
  cubic formula writes through cube roots of #I). Numbers too large to
  take apart by trial division are left to the formulas. LEX2 collects the
  roots, EX1 is the degree. EX2 is the root just found. %
PUTD (#RATROOTS (FUNCTION (LEX1 LEX2 EX1 EX2)
  (: EX1 (#DEGREE4 LEX1))
  ((OR (< EX1 3) (NOT (#RATIONALS LEX1))) (#ROOTS LEX1))
  (: LEX1 (#INTEGERCOEFFS LEX1))
  (LOOP
    ((< EX1 3))
    ((NOT (: EX2 (#RATROOT LEX1 EX1))))
    (PUSH EX2 LEX2)
    (: LEX1 (#DEFLATE LEX1 EX2))
    (: EX1 (- EX1 1)))
  (REVERSE LEX2 (#ROOTS LEX1))))

% The degree of a coefficient list of five. %
PUTD (#DEGREE4 (FUNCTION (LEX1 EX1 EX2)
  (: EX1 0)
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1) EX2)
    (((NOT (ZERO (POP LEX1))) (: EX2 EX1)))
    (: EX1 (+ EX1 1)))))

PUTD (#RATIONALS (FUNCTION (LEX1)
  (LOOP
    ((EMPTY LEX1) TRUE)
    ((NOT (NUMBER (POP LEX1))) FALSE))))

% The coefficients times the lcm of their denominators. %
PUTD (#INTEGERCOEFFS (FUNCTION (LEX1 LEX2 EX1)
  (: EX1 1)
  (: LEX2 LEX1)
  (LOOP
    ((EMPTY LEX2))
    (: EX1 (LCM EX1 (#NUMD (POP LEX2)))))
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (* EX1 (POP LEX1)) LEX2))))

% A rational root of the integer polynomial LEX1 of degree EX1, or FALSE.
  A zero constant term gives the root 0. EX2 and EX3 are the divisor lists
  of the constant and the leading coefficient. LEX2 holds the divisors of
  the constant still to try and EX4 the current one (then the root found),
  LEX3 those of the leading coefficient still to try with it. %
PUTD (#RATROOT (FUNCTION (LEX1 EX1 EX2 EX3 LEX2 LEX3 EX4)
  ((ZERO (FIRST LEX1)) 0)
  (: EX2 (#DIVISORS (FIRST LEX1)))
  (: EX3 (#DIVISORS (FIRST (NTHNODE LEX1 (+ EX1 1)))))
  ((OR (NOT EX2) (NOT EX3)) FALSE)
  (: LEX2 EX2)
  (LOOP
    ((EMPTY LEX2) FALSE)
    (: LEX3 EX3)
    (: EX4 (POP LEX2))
    ((LOOP
       ((EMPTY LEX3) FALSE)
       ((ZERO (#HORNER LEX1 (/ EX4 (FIRST LEX3)))) (: EX4 (/ EX4 (FIRST LEX3))))
       ((ZERO (#HORNER LEX1 (/ (- EX4) (FIRST LEX3)))) (: EX4 (/ (- EX4) (FIRST LEX3))))
       (POP LEX3))
      EX4))))

% The positive divisors of an integer, FALSE when it is too large. %
PUTD (#DIVISORS (FUNCTION (EX1 EX2 LEX1)
  (: EX1 (ABS EX1))
  ((< 1000000 EX1) FALSE)
  (: EX2 1)
  (LOOP
    ((< EX1 EX2) (REVERSE LEX1))
    (((ZERO (MOD EX1 EX2)) (PUSH EX2 LEX1)))
    (: EX2 (+ EX2 1)))))

% The value of the polynomial LEX1 (constant first) at EX1. %
PUTD (#HORNER (FUNCTION (LEX1 EX1 EX2)
  (: LEX1 (REVERSE LEX1))
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1) EX2)
    (: EX2 (+ (* EX2 EX1) (POP LEX1))))))

% The polynomial LEX1 divided by (x - EX1), padded to five coefficients.
  EX2 is the running value of the division and LEX2 the coefficients made. %
PUTD (#DEFLATE (FUNCTION (LEX1 EX1 LEX2 EX2)
  (: LEX1 (REVERSE LEX1))
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1))
    (: EX2 (+ (* EX2 EX1) (POP LEX1)))
    (PUSH EX2 LEX2))
  % LEX2 now holds the quotient, constant first, one longer than wanted:
    its first element is the remainder 0. %
  (APPEND (REST LEX2) (LIST 0))))

% The roots of the polynomial with the coefficients LEX1 (constant first,
  up to degree 4), by the formula of its degree. %
PUTD (#ROOTS (FUNCTION (LEX1 EX1)
  ((NOT (ZERO (SECOND (RRREST LEX1)))) (APPLY (' QUARTIC) LEX1))
  ((NOT (ZERO (FIRST (RRREST LEX1)))) (CUBIC (FIRST LEX1) (SECOND LEX1) (THIRD LEX1) (FIRST (RRREST LEX1))))
  ((NOT (ZERO (THIRD LEX1))) (QUADRAT (FIRST LEX1) (SECOND LEX1) (THIRD LEX1)))
  ((ZERO (SECOND LEX1)) FALSE)
  (LIST (/ (- (FIRST LEX1)) (SECOND LEX1)))))

% QUADRAT: the roots of a*x^2 + b*x + c. EX1 is c, EX2 is b and EX3 is a
  (the coefficients come constant first), EX4 the square root of the
  discriminant. %
PUTD (QUADRAT (FUNCTION (EX1 EX2 EX3 EX4)
  ((ZERO EX1) (LIST 0 (/ (- EX2) EX3)))
  (: EX4 (SQRT (- (* EX2 EX2) (* 4 EX3 EX1))))
  (LIST (/ (+ (- EX2) EX4) (* 2 EX3)) (/ (- (- EX2) EX4) (* 2 EX3)))))

% CUBIC: the roots of a*x^3 + b*x^2 + c*x + d, written for x^3 + c*x^2 +
  b*x + d after division by a. The resolvent quadratic's roots are m^3 and
  n^3 with m*n = c^2 - 3b; EX5 is c^2 - 3b, EX6 the list of resolvent
  roots, EX7 m and EX8 n. EX1 to EX4 are the coefficients constant first
  (d, then those of x, x^2 and x^3), so that after the division EX3 is c
  and EX2 is b of the second form. %
PUTD (CUBIC (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8)
  ((ZERO EX1) (ADJOIN 0 (QUADRAT EX2 EX3 EX4)))
  (: EX1 (/ EX1 EX4))
  (: EX2 (/ EX2 EX4))
  (: EX3 (/ EX3 EX4))
  (: EX5 (- (* EX3 EX3) (* 3 EX2)))
  (: EX6 (QUADRAT (^ EX5 3) (+ (* 2 (^ EX3 3)) (* -9 EX3 EX2) (* 27 EX1)) 1))
  (: EX7 (#CUBEROOT (FIRST EX6)))
  (((ZERO EX7) (: EX7 (#CUBEROOT (SECOND EX6)))))
  (: EX8 (COND ((ZERO EX7) 0) ((/ EX5 EX7))))
  (LIST
    (/ (+ (- EX3) EX7 EX8) 3)
    (/ (+ (- EX3) (* #OMSQ EX7) (* #OMEGA EX8)) 3)
    (/ (+ (- EX3) (* #OMEGA EX7) (* #OMSQ EX8)) 3))))

PUTD (#CUBEROOT (FUNCTION (EX1 PBRCH) (: PBRCH TRUE) ((ZERO (EXPD EX1)) 0) (^ EX1 (/ 1 3))))

% QUARTIC: the roots of a*x^4 + b*x^3 + c*x^2 + d*x + e. After division by
  a, x = y - b/4 gives y^4 + p*y^2 + q*y + r (EX6 EX7 EX8); the resolvent
  cubic z^3 + 2p*z^2 + (p^2 - 4r)*z - q^2 has roots whose square roots s1,
  s2, s3 with s1*s2*s3 = -q give the roots y = (+-s1 +-s2 +-s3)/2. For
  q = 0 the equation is quadratic in y^2. EX1, EX2, EX3, EX4 and EX5 are the
  coefficients constant first (e, d, c, b, a) and EX9 is b/4; LEX1 holds
  the roots of the resolvent cubic (of the quadratic in y^2 when q = 0),
  whose square roots EX1, EX2 and EX3 then hold as s1, s2 and s3 (EX1 and
  EX2 those of the quadratic's two roots); LEX2 is not used. %
PUTD (QUARTIC (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8 EX9 LEX1 LEX2)
  ((ZERO EX1) (ADJOIN 0 (CUBIC EX2 EX3 EX4 EX5)))
  (: EX1 (/ EX1 EX5))
  (: EX2 (/ EX2 EX5))
  (: EX3 (/ EX3 EX5))
  (: EX4 (/ EX4 EX5))
  (: EX9 (/ EX4 4))
  (: EX6 (EXPD (- EX3 (* (/ 3 8) EX4 EX4))))
  (: EX7 (EXPD (+ EX2 (* (/ 1 8) (^ EX4 3)) (* (/ -1 2) EX4 EX3))))
  (: EX8 (EXPD (+ EX1 (* (/ -3 256) (^ EX4 4)) (* (/ 1 16) EX4 EX4 EX3) (* (/ -1 4) EX4 EX2))))
  ((ZERO EX7)
    (: LEX1 (QUADRAT EX8 EX6 1))
    (: EX1 (SQRT (FIRST LEX1)))
    (: EX2 (SQRT (SECOND LEX1)))
    (LIST (- EX1 EX9) (- (- EX1) EX9) (- EX2 EX9) (- (- EX2) EX9)))
  (: LEX1 (CUBIC (- (* EX7 EX7)) (- (* EX6 EX6) (* 4 EX8)) (* 2 EX6) 1))
  (: EX1 (SQRT (FIRST LEX1)))
  (: EX2 (SQRT (SECOND LEX1)))
  (: EX3 (/ (- EX7) (* EX1 EX2)))
  (LIST
    (- (/ (+ EX1 EX2 EX3) 2) EX9)
    (- (/ (- EX1 EX2 EX3) 2) EX9)
    (- (/ (- EX2 EX1 EX3) 2) EX9)
    (- (/ (- EX3 EX1 EX2) 2) EX9))))

% SOLF: the solutions of kernel EX1 = EX2. A kernel that is not the
  unknown is peeled by its inverse and what is left solved again. EX3 and
  EX4 are a power's base and exponent, EX3 otherwise the inverse function;
  EX5 and LEX1 are not used. %
PUTD (SOLF (FUNCTION (EX1 EX2 EX3 EX4 EX5 LEX1)
  ((EQ EX1 UNK) (LIST (LIST (' ==) UNK EX2)))
  ((POWER EX1)
    (: EX3 (SECOND EX1))
    (: EX4 (THIRD EX1))
    ((FREE EX3 UNK)
      ((ZERO EX2) FALSE)
      (#SOLINNER EX4 (LOG EX2 EX3)))
    ((NUMBER EX4) (#SOLROOTS EX3 EX4 EX2))
    ((FREE EX4 UNK) (#SOLINNER EX3 (^ EX2 (/ 1 EX4))))
    (LIST (LIST (' ==) EX1 EX2)))
  ((ATOM EX1) (LIST (LIST (' ==) EX1 EX2)))
  ((AND (EQ (FIRST EX1) (' LOG)) (FREE (THIRD EX1) UNK)) (#SOLINNER (SECOND EX1) (^ (THIRD EX1) EX2)))
  ((NOT (EMPTY (RREST EX1))) (LIST (LIST (' ==) EX1 EX2)))
  ((: EX3 (GET (FIRST EX1) (' INV))) (#SOLINNER (SECOND EX1) (APPLY EX3 (LIST EX2))))
  ((AND PBRCH (: EX3 (GET (FIRST EX1) (' PINV)))) (#SOLINNER (SECOND EX1) (APPLY EX3 (LIST EX2))))
  (LIST (LIST (' ==) EX1 EX2))))

% EX1 = EX2 where EX1 involves the unknown: solved by SOLEXP. %
PUTD (#SOLINNER (FUNCTION (EX1 EX2)
  ((EQ EX1 UNK) (LIST (LIST (' ==) UNK EX2)))
  (SOLEXP (- EX1 EX2) LOGEXPD TRGEXPD TRGSQ)))

% y^n = r for a NUMBER n: y = r^(1/n) * w^k for k = 0 .. |numerator(n)| - 1,
  w = #E^(2*#PI*#I/numerator(n)), the powers of w written through COS and
  SIN where these have values. For a fraction n a candidate whose n-th
  power is a number other than r is no root (X^(1/2) = -1 has none) and is
  dropped. EX7 is the candidate. EX1 is y, EX2 is n and EX3 is r, EX4 the
  count |numerator(n)|, EX5 is r^(1/n), EX6 is k and LEX1 the solutions. %
PUTD (#SOLROOTS (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 LEX1)
  (: EX4 (ABS (#NUMN EX2)))
  (: EX5 (^ EX3 (/ 1 EX2)))
  (: EX6 0)
  (LOOP
    ((EQ EX6 EX4) LEX1)
    (: EX7 (* EX5 (#UNITROOT EX6 EX4)))
    (((OR (INTEGER EX2) (NOT (#WRONGROOT EX7 EX2 EX3)))
       (: LEX1 (#UNION LEX1 (#SOLINNER EX1 EX7)))))
    (: EX6 (+ EX6 1)))))

PUTD (#WRONGROOT (FUNCTION (EX1 EX2 EX3 PBRCH)
  (: PBRCH TRUE)
  (: EX1 (EXPD (- (^ EX1 EX2) EX3)))
  (AND (NUMBER EX1) (NOT (ZERO EX1)))))

PUTD (#UNITROOT (FUNCTION (EX1 EX2 TRGEXPD)
  ((ZERO EX1) 1)
  (: TRGEXPD -7)
  (^ (' #E) (/ (* 2 EX1 (' #PI) (' #I)) EX2))))

% The HELP entries of the solver's commands (see lib/surface/help.lsp). %
PUT (HELP SOLVE ("SOLVE(EX, X)" "the solutions of EX = 0 (or of A == B) for X"
  "e.g. SOLVE(X^2 - 1, X); gives {X == 1,"))
PUT (HELP QUADRAT ("QUADRAT(C, B, A)" "the roots of A*X^2 + B*X + C" "e.g. QUADRAT(-1, 0, 1); gives 1 (-1)"))
PUT (HELP CUBIC ("CUBIC(D, C, B, A)" "the roots of A*X^3 + B*X^2 + C*X + D" "e.g. CUBIC(-8, 0, 0, 1)$"))
PUT (HELP QUARTIC ("QUARTIC(E, D, C, B, A)" "the roots of A*X^4 + ... + E" "e.g. QUARTIC(-1, 0, 0, 0, 1); gives 1 (-1, #I, -#I)"))

STOPLOAD FALSE
