% The greatest common divisor of two polynomials with rational
  coefficients in any number of indeterminates, for PGCD (and so for
  DIVOUT and the square-free split of the integrator). Load through DRIVER
  after the polynomial tools.

  A polynomial is held as a list of terms (c e1 ... ek): c a nonzero
  integer, e1 ... ek the exponents of the variables in a fixed list, the
  variable of the call first, then the others in canonical order.

  The gcd is read from integers. Each variable gets a point, the last the
  smallest, each point more than twice the greatest coefficient that the
  polynomials can have once the variables after it are replaced by their
  points. Both polynomials are evaluated there and the integer gcd of the
  two values is read back as the nested balanced digits of the points
  (#GCDIGITS), made primitive: that is the candidate. The cofactors are
  read back from the integer quotients the same way; when the degrees of
  candidate and cofactor add up within the bounds and the candidate's
  greatest coefficient times the cofactor's sum of absolute coefficients is
  within the bound the points were made for, the product of candidate and
  cofactor is one of the polynomials that the value determines, so it is
  the polynomial itself: the candidate divides both, and then (the points
  being that large) no greater common divisor is possible. Otherwise the
  bound is raised and the points made again, six times at most; then, or
  for an argument that is no polynomial in plain indeterminates (#I, a
  function, a fractional power), PGCD keeps the remainder sequence.

  The answer is primitive and its leading coefficient positive: leading in
  the variable of the call, then in the other variables in canonical order.
  Locals are EX.. and LEX.. only. %

PUTD (#GCABS (FUNCTION (EX1) ((NEGATIVE EX1) (- EX1)) EX1))

% A factor of a term that a polynomial may have: an integer, the
  reciprocal of a positive integer, an indeterminate other than #I or a
  positive integer power of one. %
PUTD (#GCFACT (FUNCTION (EX1)
  ((ATOM EX1) (NOT (EQ EX1 (' #I))))
  ((NOT (EQ (FIRST EX1) (' ^))) FALSE)
  ((NOT (INTEGER (THIRD EX1))) FALSE)
  ((INTEGER (SECOND EX1)) (AND (EQ (THIRD EX1) -1) (POSITIVE (SECOND EX1))))
  ((NOT (ATOM (SECOND EX1))) FALSE)
  ((EQ (SECOND EX1) (' #I)) FALSE)
  (POSITIVE (THIRD EX1))))

% A term as (numerator denominator pairs), the pairs (indeterminate .
  exponent); FALSE when it is no term of a polynomial. LEX1 holds the
  factors still to read, EX2 and EX3 numerator and denominator, LEX2 the
  pairs and EX4 the factor read. %
PUTD (#GCTERM (FUNCTION (EX1 LEX1 EX2 EX3 LEX2 EX4)
  (: EX2 1)
  (: EX3 1)
  (: LEX1 (COND ((ATOM EX1) (LIST EX1)) ((EQ (FIRST EX1) (' *)) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY LEX1) (LIST EX2 EX3 LEX2))
    (: EX4 (POP LEX1))
    ((NOT (#GCFACT EX4)) FALSE)
    (((INTEGER EX4) (: EX2 (* EX2 EX4)))
     ((ATOM EX4) (PUSH (ADJOIN EX4 1) LEX2))
     ((INTEGER (SECOND EX4)) (: EX3 (* EX3 (SECOND EX4))))
     ((PUSH (ADJOIN (SECOND EX4) (THIRD EX4)) LEX2))))))

% The terms of a nonzero expression as #GCTERM reads them, or FALSE; an
  expression that is not a sum of such terms is expanded first. %
PUTD (#GCREAD (FUNCTION (EX1 EX2)
  ((#GCREADTERMS EX1))
  (: EX2 (EXPD EX1))
  ((= EX2 EX1) FALSE)
  (#GCREADTERMS EX2)))

PUTD (#GCREADTERMS (FUNCTION (EX1 LEX1 LEX2 LEX3)
  (: LEX1 (COND ((ATOM EX1) (LIST EX1)) ((EQ (FIRST EX1) (' +)) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY LEX1) LEX2)
    ((NOT (: LEX3 (#GCTERM (POP LEX1)))) FALSE)
    (PUSH LEX3 LEX2))))

% The indeterminates of read terms LEX1: INDET first when it occurs, the
  others in canonical order. LEX2 gathers them, LEX3 walks through a
  term's pairs, EX1 is an indeterminate and EX2 whether INDET occurs. %
PUTD (#GCVARS (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2)
  (LOOP
    ((EMPTY LEX1))
    (: LEX3 (THIRD (POP LEX1)))
    (LOOP
      ((EMPTY LEX3))
      (: EX1 (FIRST (POP LEX3)))
      (((EQ EX1 INDET) (: EX2 TRUE))
       ((NOT (MEMBER EX1 LEX2)) (: LEX2 (#GCINSERT EX1 LEX2))))))
  ((IDENTITY EX2) (ADJOIN INDET LEX2))
  LEX2))

PUTD (#GCINSERT (FUNCTION (EX1 LEX1)
  ((EMPTY LEX1) (LIST EX1))
  ((ORDERED EX1 (FIRST LEX1)) (ADJOIN EX1 LEX1))
  (ADJOIN (FIRST LEX1) (#GCINSERT EX1 (REST LEX1)))))

% Read terms LEX1 as a primitive polynomial in the variables LEX2. EX1 is
  the lcm of the denominators, then the content; LEX3 a term, LEX4 the
  polynomial, LEX5 an exponent list on its way, LEX6 walks the variables,
  EX2 a denominator. %
PUTD (#GCPOLY (FUNCTION (LEX1 LEX2 EX1 LEX3 LEX4 LEX5 LEX6 EX2)
  (: EX1 1)
  (: LEX3 LEX1)
  (LOOP
    ((EMPTY LEX3))
    (: EX2 (SECOND (POP LEX3)))
    (: EX1 (* EX1 (QUOTIENT EX2 (GCD EX1 EX2)))))
  (LOOP
    ((EMPTY LEX1))
    (: LEX3 (POP LEX1))
    (: LEX5 FALSE)
    (: LEX6 LEX2)
    (LOOP ((EMPTY LEX6)) (PUSH (OR (REST (ASSOC (POP LEX6) (THIRD LEX3))) 0) LEX5))
    (PUSH (ADJOIN (* (FIRST LEX3) (QUOTIENT EX1 (SECOND LEX3))) (REVERSE LEX5)) LEX4))
  (#GCPRIM LEX4)))

% A polynomial divided by the gcd of its coefficients (EX1). %
PUTD (#GCPRIM (FUNCTION (LEX1 EX1 LEX2 LEX3)
  (: EX1 0)
  (: LEX2 LEX1)
  (LOOP ((EMPTY LEX2)) (: EX1 (GCD EX1 (FIRST (POP LEX2)))))
  ((EQ EX1 1) LEX1)
  (LOOP
    ((EMPTY LEX1) LEX3)
    (: LEX2 (POP LEX1))
    (PUSH (ADJOIN (QUOTIENT (FIRST LEX2) EX1) (REST LEX2)) LEX3))))

% The greatest exponent of each variable in the terms LEX1. %
PUTD (#GCDEGS (FUNCTION (LEX1 LEX2 LEX3 LEX4 LEX5 EX1 EX2)
  (: LEX2 (REST (FIRST LEX1)))
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: LEX3 (REST (POP LEX1)))
    (: LEX4 LEX2)
    (: LEX5 FALSE)
    (LOOP
      ((EMPTY LEX3))
      (: EX1 (POP LEX3))
      (: EX2 (POP LEX4))
      (PUSH (COND ((< EX1 EX2) EX2) (EX1)) LEX5))
    (: LEX2 (REVERSE LEX5)))))

% Whether the degrees LEX1 and LEX2 add up within the bounds LEX3. %
PUTD (#GCDEGSOK (FUNCTION (LEX1 LEX2 LEX3)
  (LOOP
    ((EMPTY LEX3) TRUE)
    ((< (POP LEX3) (+ (POP LEX1) (POP LEX2))) FALSE))))

% The greatest absolute coefficient of terms LEX1, and their sum (EX2 TRUE). %
PUTD (#GCNORM (FUNCTION (LEX1 EX2 EX1 EX3)
  (: EX1 0)
  (LOOP
    ((EMPTY LEX1) EX1)
    (: EX3 (#GCABS (FIRST (POP LEX1))))
    (: EX1 (COND (EX2 (+ EX1 EX3)) ((< EX1 EX3) EX3) (EX1))))))

% The points for the bound EX1 and degree bounds LEX1, the first
  variable's (the greatest) first: from the last variable on, each is at
  least 3 + twice the bound times the product of 2*p^d over the points p
  (with degree bounds d) after it, and up to about twice that. Points that
  were the least allowed would hang together as powers do (the gcd of
  X + Y and X + Y^2 would then always have the value of Y - 1), so each
  takes a pseudo-random part of that size. EX2 is that product times twice
  the bound, EX3 a point, LEX2 gathers them. %
PUTD (#GCPOINTS (FUNCTION (EX1 LEX1 EX2 EX3 LEX2 EX4 EX5)
  (: LEX1 (REVERSE LEX1))
  (: EX2 (* 2 EX1))
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: #GCSEED (MOD (+ (* #GCSEED 1103515245) 12345) 2147483648))
    (: EX3 (QUOTIENT #GCSEED 65536))
    (: EX3 (+ (+ EX2 3) (+ EX3 (QUOTIENT (* EX2 EX3) 32768))))
    (PUSH EX3 LEX2)
    (: EX4 (POP LEX1))
    (: EX5 1)
    (LOOP ((ZERO EX4)) (: EX5 (* EX5 EX3)) (: EX4 (- EX4 1)))
    (: EX2 (* 2 (* EX2 EX5))))))

% For each point EX1 in LEX1 with degree bound d in LEX2, the powers
  1, p, ..., p^d. %
PUTD (#GCPOWERS (FUNCTION (LEX1 LEX2 LEX3 LEX4 EX1 EX2 EX3)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX3))
    (: EX1 (POP LEX1))
    (: EX2 (POP LEX2))
    (: EX3 1)
    (: LEX4 (LIST 1))
    (LOOP ((ZERO EX2)) (PUSH (: EX3 (* EX3 EX1)) LEX4) (: EX2 (- EX2 1)))
    (PUSH (REVERSE LEX4) LEX3))))

% The value of the terms LEX1 at the points with powers LEX2. LEX3 is a
  term, LEX4 walks the powers, EX1 the sum, EX2 a term's value. %
PUTD (#GCEVAL (FUNCTION (LEX1 LEX2 EX1 LEX3 LEX4 EX2)
  (: EX1 0)
  (LOOP
    ((EMPTY LEX1) EX1)
    (: LEX3 (POP LEX1))
    (: EX2 (POP LEX3))
    (: LEX4 LEX2)
    (LOOP ((EMPTY LEX3)) (: EX2 (* EX2 (FIRST (NTHNODE (POP LEX4) (+ (POP LEX3) 1))))))
    (: EX1 (+ EX1 EX2)))))

% The integer EX1 as the polynomial of its nested balanced digits in the
  points LEX1: the digits of the first point are the coefficients of the
  first variable, each read in the next point, and so on. EX2 is the
  point, EX3 the exponent, EX4 a digit, LEX3 its terms, LEX2 gathers. %
PUTD (#GCDIGITS (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4 LEX3)
  ((EMPTY LEX1) ((ZERO EX1) FALSE) (LIST (LIST EX1)))
  (: EX2 (FIRST LEX1))
  (: EX3 0)
  (LOOP
    ((ZERO EX1) LEX2)
    (: EX4 (MOD EX1 EX2))
    (((< EX2 (* 2 EX4)) (: EX4 (- EX4 EX2))))
    (: EX1 (QUOTIENT (- EX1 EX4) EX2))
    (: LEX3 (#GCDIGITS EX4 (REST LEX1)))
    (LOOP
      ((EMPTY LEX3))
      (PUSH (ADJOIN (FIRST (FIRST LEX3)) (ADJOIN EX3 (REST (FIRST LEX3)))) LEX2)
      (POP LEX3))
    (: EX3 (+ EX3 1)))))

% The gcd of primitive polynomials LEX1 and LEX2 with degree bounds LEX3,
  or FALSE. EX1 is the bound for the points LEX4 (powers LEX5), EX2 counts
  the rounds, EX3 and EX4 the values, EX5 the gcd of the values and then
  the candidate's value, LEX6 the candidate, LEX7 and LEX8 the cofactors,
  EX6 the bound their product needs. %
PUTD (#GCHEU (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 LEX4 LEX5 EX3 EX4 EX5 LEX6 LEX7 LEX8 EX6)
  (: EX1 (* 2 (#GCNORM LEX1 TRUE)))
  (: EX2 (* 2 (#GCNORM LEX2 TRUE)))
  (((< EX1 EX2) (: EX1 EX2)))
  (: EX2 0)
  (LOOP
    ((EQ EX2 6) FALSE)
    (: EX2 (+ EX2 1))
    (: LEX4 (#GCPOINTS EX1 LEX3))
    (: LEX5 (#GCPOWERS LEX4 LEX3))
    (: EX3 (#GCEVAL LEX1 LEX5))
    (: EX4 (#GCEVAL LEX2 LEX5))
    (: EX5 (GCD EX3 EX4))
    (: LEX6 (#GCDIGITS EX5 LEX4))
    (: EX6 (#GCPRIMGCD LEX6))
    (: LEX6 (#GCPRIM LEX6))
    (: EX5 (QUOTIENT EX5 EX6))
    (: EX6 FALSE)
    (((AND (ZERO (MOD EX3 EX5)) (ZERO (MOD EX4 EX5)))
       (: LEX7 (#GCDIGITS (QUOTIENT EX3 EX5) LEX4))
       (: LEX8 (#GCDIGITS (QUOTIENT EX4 EX5) LEX4))
       (((AND (#GCDEGSOK (#GCDEGS LEX6) (#GCDEGS LEX7) LEX3) (#GCDEGSOK (#GCDEGS LEX6) (#GCDEGS LEX8) LEX3))
          (: EX6 (#GCNORM LEX7 TRUE))
          (: EX3 (#GCNORM LEX8 TRUE))
          (((< EX6 EX3) (: EX6 EX3)))
          (: EX6 (* EX6 (#GCNORM LEX6)))))))
    ((AND EX6 (NOT (< EX1 EX6))) LEX6)
    (: EX1 (COND ((AND EX6 (< EX1 EX6)) EX6) ((+ (* 3 EX1) 7)))))))

PUTD (#GCPRIMGCD (FUNCTION (LEX1 EX1)
  (: EX1 0)
  (LOOP ((EMPTY LEX1) EX1) (: EX1 (GCD EX1 (FIRST (POP LEX1)))))))

% The leading term of terms LEX1: greatest exponents, first variable first. %
PUTD (#GCLEAD (FUNCTION (LEX1 LEX2)
  (: LEX2 (POP LEX1))
  (LOOP
    ((EMPTY LEX1) LEX2)
    (((#GCLEXLESS (REST LEX2) (REST (FIRST LEX1))) (: LEX2 (FIRST LEX1))))
    (POP LEX1))))

PUTD (#GCLEXLESS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) FALSE)
    ((< (FIRST LEX1) (FIRST LEX2)) TRUE)
    ((< (FIRST LEX2) (FIRST LEX1)) FALSE)
    (POP LEX1)
    (POP LEX2))))

% The polynomial LEX1 in the variables LEX2 as an expression, its leading
  coefficient made positive (EX2 is -1 when it is not). LEX3 gathers the
  terms, LEX4 is one, LEX5 walks the variables, EX1 the term and EX3 an
  exponent. %
PUTD (#GCEXPR (FUNCTION (LEX1 LEX2 EX2 LEX3 LEX4 LEX5 EX1 EX3)
  (: EX2 (COND ((NEGATIVE (FIRST (#GCLEAD LEX1))) -1) (1)))
  (LOOP
    ((EMPTY LEX1) (PLSTRAP LEX3))
    (: LEX4 (POP LEX1))
    (: EX1 (* EX2 (POP LEX4)))
    (: LEX5 LEX2)
    (LOOP
      ((EMPTY LEX4))
      (: EX3 (POP LEX4))
      (((ZERO EX3) (POP LEX5))
       ((: EX1 (* EX1 (^ (POP LEX5) EX3))))))
    (PUSH EX1 LEX3))))

% The gcd of expressions EX1 and EX2 that are polynomials as above, or
  FALSE for PGCD to decide otherwise. A zero argument stands for the
  other one. LEX1 and LEX2 are their read terms, then the polynomials;
  LEX3 the variables, with the degree bounds in front for a while. %
PUTD (#PGCD (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3)
  (((ZERO EX1) (: EX1 EX2))
   ((ZERO EX2) (: EX2 EX1)))
  ((ZERO EX1) 0)
  ((NOT (: LEX1 (#GCREAD EX1))) FALSE)
  ((NOT (: LEX2 (#GCREAD EX2))) FALSE)
  (: LEX3 (#GCVARS (APPEND LEX1 LEX2)))
  ((EMPTY LEX3) 1)
  (: LEX1 (#GCPOLY LEX1 LEX3))
  (: LEX2 (#GCPOLY LEX2 LEX3))
  (: LEX3 (ADJOIN (#GCDEGS (APPEND LEX1 LEX2)) LEX3))
  ((< 50000 (#GCSPAN (FIRST LEX3))) FALSE)
  ((NOT (: LEX1 (#GCHEU LEX1 LEX2 (POP LEX3)))) FALSE)
  (#GCEXPR LEX1 LEX3)))

% The number of coefficients a polynomial with degree bounds LEX1 can
  have. The values grow with it: beyond 50000 they would take longer to
  work with than the remainder sequence, which can be interrupted. %
PUTD (#GCSPAN (FUNCTION (LEX1 EX1)
  (: EX1 1)
  (LOOP ((EMPTY LEX1) EX1) (: EX1 (* EX1 (+ (POP LEX1) 1))))))

EVAL ((: #GCSEED 1))

STOPLOAD FALSE
