% Expansion and factoring commands, factoring while adding, and the
  univariate polynomial tools.
  Load through DRIVER after the simplifier: each entry is a definer and its
  argument list. Locals are EX.. and LEX.. only: FCTR and EXPD evaluate
  expressions again, and a local with a user's name would leak into them. %

% The normal-form commands bind every flag they set, then evaluate the
  already evaluated argument once more under those settings. %

% EXPAND: everything multiplied out, denominators spread over the terms.
  A polynomial already expanded, whose indeterminates evaluate to
  themselves, would come back the same, so it is not evaluated again. %
PUTD (EXPAND (FUNCTION (EX1 TRGEXPD PWREXPD NUMNUM DENDEN DENNUM BASEXP EXPBAS NUMDEN)
  ((#POLYFORM EX1) EX1)
  (: TRGEXPD -2)
  (: PWREXPD 6)
  (: NUMNUM 30)
  (: DENDEN 30)
  (: DENNUM 30)
  (: BASEXP 30)
  (: EXPBAS 30)
  (: NUMDEN 0)
  (EVAL EX1)))

% EXPD: an expanded numerator over an expanded common denominator. %
PUTD (EXPD (FUNCTION (EX1 TRGEXPD PWREXPD NUMNUM DENDEN EXPBAS DENNUM BASEXP NUMDEN)
  (: TRGEXPD 2)
  (: PWREXPD 6)
  (: NUMNUM 30)
  (: DENDEN 30)
  (: EXPBAS 30)
  (: DENNUM -30)
  (: BASEXP -30)
  (: NUMDEN 0)
  (EVAL EX1)))

% FCTR: each base and each exponent expanded on its own, then the product
  of the powers rebuilt with common denominators and with numeric and
  non-sum common factors pulled out of sums. EX1 is the expression and
  then its factors still to do, EX2 and EX3 the current base and exponent,
  LEX1 the rebuilt powers, last first. %
PUTD (FCTR (FUNCTION (EX1 LEX1 EX2 EX3)
  ((ATOM EX1) EX1)
  ((NUMBER EX1) EX1)
  (: EX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY EX1))
    (: EX2 (BASE (FIRST EX1)))
    (: EX3 (EXPON (POP EX1)))
    (((NOT (ATOM EX2)) (: EX2 (EXPD EX2))))
    (((NOT (ATOM EX3)) (: EX3 (EXPD EX3))))
    (PUSH (COND ((EQ EX3 1) EX2) ((LIST (' ^) EX2 EX3))) LEX1))
  (#FCTR (MKPROD (REVERSE LEX1)))))

PUTD (#FCTR (FUNCTION (EX1 DENNUM BASEXP EXPBAS PWREXPD NUMDEN NUMNUM DENDEN)
  (: DENNUM -30)
  (: BASEXP -30)
  (: EXPBAS 30)
  (: PWREXPD 0)
  (: NUMDEN 0)
  (: NUMNUM -6)
  (: DENDEN -6)
  (EVAL EX1)))

% Factoring while adding: the + table rules for a product (+*, given the
  other term and the factor list) and a power (+^, given the other term,
  base and exponent). They act only while NUMNUM or DENNUM is negative;
  every addition of two products passes here, so the flags are read first. %
PUTD (+* (FUNCTION (EX1 LEX1)
  ((NOT (NEGATIVE NUMNUM))
    ((NOT (NEGATIVE DENNUM)) FALSE)
    ((AND (#DENFREE EX1) (#DENFREELIST LEX1)) FALSE)
    (#FACTORTERMS EX1 LEX1))
  (#FACTORTERMS EX1 LEX1)))

PUTD (+^ (FUNCTION (EX1 EX2 EX3)
  ((NOT (NEGATIVE NUMNUM))
    ((NOT (NEGATIVE DENNUM)) FALSE)
    ((AND (#DENFREE EX1) (NOT (NEGCOEF EX3))) FALSE)
    (#FACTORTERMS EX1 (LIST (LIST (' ^) EX2 EX3))))
  (#FACTORTERMS EX1 (LIST (LIST (' ^) EX2 EX3)))))

% With NUMNUM not negative only denominators can be pulled out, so terms
  without any are passed over at once. %
PUTD (#DENFREE (FUNCTION (EX1)
  ((ATOM EX1))
  ((EQ (FIRST EX1) (' *)) (#DENFREELIST (REST EX1)))
  (NOT (DENOM EX1))))

PUTD (#DENFREELIST (FUNCTION (LEX1)
  (LOOP
    ((EMPTY LEX1) TRUE)
    ((DENOM (POP LEX1)) FALSE))))

PUTD (#FACTORTERMS (FUNCTION (EX1 LEX1)
  (: EX1 (#FACTORLIST EX1))
  ((EMPTY EX1) FALSE)
  (FACTOR EX1 LEX1)))

% The factors of a term; FALSE for sums, equations and arrays, which have
  rules of their own. %
PUTD (#FACTORLIST (FUNCTION (EX1)
  ((ATOM EX1) (LIST EX1))
  ((EQ (FIRST EX1) (' *)) (REST EX1))
  ((MEMBER (FIRST EX1) (' (+ == "{" "["))) FALSE)
  (LIST EX1)))

% FACTOR: two terms as factor lists; their content times the sum of their
  cofactors, or FALSE when they have nothing in common. EX1 and EX2 are the
  leading integers, EX3 and EX4 the denominators of the leading reciprocals
  (1 when absent); the numeric content is EX5/EX6 and LEX3 the list of the
  other content factors. Like terms are left to the coefficient sum. LEX1
  and LEX2 are the two factor lists. %
PUTD (FACTOR (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 EX4 EX5 EX6 LEX3)
  (: EX1 1)
  (: EX2 1)
  (: EX3 1)
  (: EX4 1)
  (((INTEGER (FIRST LEX1)) (: EX1 (POP LEX1))))
  (((RECIP (FIRST LEX1)) (: EX3 (SECOND (POP LEX1)))))
  (((INTEGER (FIRST LEX2)) (: EX2 (POP LEX2))))
  (((RECIP (FIRST LEX2)) (: EX4 (SECOND (POP LEX2)))))
  ((= LEX1 LEX2) FALSE)
  (: EX5 1)
  (((AND (NEGATIVE NUMNUM) (NUMNUM EX1))
     (: EX5 (GCD EX1 EX2))
     (((AND (NEGATIVE EX1) (NEGATIVE EX2)) (: EX5 (- EX5))))))
  (: EX6 1)
  (((AND (NEGATIVE DENNUM) (NOT (AND (ONE EX3) (ONE EX4))) (DENNUM EX3))
     (: EX6 (* (QUOTIENT EX3 (GCD EX3 EX4)) EX4))))
  (: LEX3 (CONTENT LEX1 LEX2))
  ((AND (ONE EX5) (ONE EX6) (EMPTY LEX3)) FALSE)
  % The cofactors' numeric parts are integers: EX6 is a multiple of each
    denominator and EX5 divides each leading integer. %
  (: EX1 (QUOTIENT (* EX1 (QUOTIENT EX6 EX3)) EX5))
  (: EX2 (QUOTIENT (* EX2 (QUOTIENT EX6 EX4)) EX5))
  (TIMTRAP (ADJOIN (MKRAT EX5 EX6) (APPEND LEX3 (LIST (+ (TIMTRAP (ADJOIN EX1 (CANCEL LEX1 LEX3))) (TIMTRAP (ADJOIN EX2 (CANCEL LEX2 LEX3))))))))))

% CONTENT: the common factors of two factor lists without numbers, both in
  the canonical order of bases. For a shared base the smaller exponent
  gives a candidate, kept when negative DENNUM covers it as a denominator
  or negative NUMNUM as a numerator; a denominator in one list only enters
  when negative DENNUM covers it, which brings the terms over a common
  denominator. EX1 and EX2 are the current bases. LEX1 and LEX2 are the
  lists, LEX3 the common factors found and EX3 the current candidate. %
PUTD (CONTENT (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 EX3)
  (LOOP
    ((AND (EMPTY LEX1) (EMPTY LEX2)) (REVERSE LEX3))
    (: EX1 (BASE (FIRST LEX1)))
    (: EX2 (BASE (FIRST LEX2)))
    (COND
      ((AND LEX1 LEX2 (= EX1 EX2))
        (: EX3 (#MINEXPON (EXPON (FIRST LEX1)) (EXPON (FIRST LEX2))))
        (COND ((IDENTITY EX3)
          (: EX3 (COND ((= EX3 (EXPON (FIRST LEX1))) (FIRST LEX1))
                       ((= EX3 (EXPON (FIRST LEX2))) (FIRST LEX2))
                       ((^ EX1 EX3))))
          (COND ((#PULLED EX3) (PUSH EX3 LEX3)))))
        (POP LEX1)
        (POP LEX2))
      ((AND LEX1 (OR (EMPTY LEX2) (ORDERED EX1 EX2)))
        (COND ((AND (DENOM (FIRST LEX1)) (#PULLED (FIRST LEX1))) (PUSH (FIRST LEX1) LEX3)))
        (POP LEX1))
      (TRUE
        (COND ((AND (DENOM (FIRST LEX2)) (#PULLED (FIRST LEX2))) (PUSH (FIRST LEX2) LEX3)))
        (POP LEX2))))))

% The smaller of two exponents, FALSE when it cannot be told. %
PUTD (#MINEXPON (FUNCTION (EX1 EX2)
  ((AND (INTEGER EX1) (INTEGER EX2)) (COND ((< EX1 EX2) EX1) (EX2)))
  ((AND (NUMBER EX1) (NUMBER EX2)) (COND ((< EX1 EX2) EX1) (EX2)))
  (: EX1 (MIN EX1 EX2))
  ((AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' MIN))) FALSE)
  EX1))

% Is a common factor to be pulled out? The flags read it as the
  distribution rule *+ reads a factor: a denominator by its inverse. %
PUTD (#PULLED (FUNCTION (EX1)
  ((DENOM EX1) (AND (NEGMULT DENNUM 1) (DENNUM (COND ((EQ (THIRD EX1) -1) (SECOND EX1)) (EX1)))))
  (AND (NEGMULT NUMNUM 1) (NUMNUM EX1))))

% CANCEL: a factor list divided by a list of content factors (both
  without numbers, in the order of bases); the exponents of equal bases are
  subtracted, and content factors absent from the list enter inverted.
  LEX1 is the factor list and LEX2 the content list, LEX3 the result so
  far, last first, EX1 and EX2 the current bases (EX2 then the difference
  of their exponents). %
PUTD (CANCEL (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2)
  (LOOP
    ((EMPTY LEX2) (REVERSE LEX3 LEX1))
    ((EMPTY LEX1) (REVERSE LEX3 (#INVERSES LEX2)))
    (: EX1 (BASE (FIRST LEX1)))
    (: EX2 (BASE (FIRST LEX2)))
    (COND
      ((= EX1 EX2)
        (: EX2 (#EXPONDIFF (EXPON (POP LEX1)) (EXPON (POP LEX2))))
        (COND ((NOT (ZERO EX2)) (PUSH (#POWER EX1 EX2) LEX3))))
      ((ORDERED EX2 EX1) (PUSH (#POWER EX2 (#NEGATE (EXPON (POP LEX2)))) LEX3))
      (TRUE (PUSH (POP LEX1) LEX3))))))

PUTD (#INVERSES (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (#POWER (BASE (FIRST LEX1)) (#NEGATE (EXPON (POP LEX1)))) LEX2))))

PUTD (#EXPONDIFF (FUNCTION (EX1 EX2)
  ((AND (NUMBER EX1) (NUMBER EX2)) (- EX1 EX2))
  (EXPD (- EX1 EX2))))

PUTD (#NEGATE (FUNCTION (EX1) ((INTEGER EX1) (- EX1)) (* -1 EX1)))

PUTD (#POWER (FUNCTION (EX1 EX2) ((EQ EX2 1) EX1) (^ EX1 EX2)))

% Polynomial tools. The variable is INDET, which every tool binds as a
  parameter. A degree-and-coefficient pair is (degree . coefficient). %

% DEGCOEF: TRUE for a term free of the variable; (n . c) for the term c
  times the variable to a NUMBER n with c free of it; FALSE otherwise.
  LEX2 gathers the free factors in front of the variable's factor EX1. %
PUTD (DEGCOEF (FUNCTION (EX1 LEX1 LEX2)
  ((FREE EX1 INDET))
  ((EQ EX1 INDET) (ADJOIN 1 1))
  ((POWER EX1) (#DEGREE EX1 1))
  ((NOT (PRODUCT EX1)) FALSE)
  (: LEX1 (REST EX1))
  (LOOP ((OR (EMPTY LEX1) (NOT (FREE (FIRST LEX1) INDET)))) (PUSH (POP LEX1) LEX2))
  (: EX1 (POP LEX1))
  ((NOT (FREE LEX1 INDET)) FALSE)
  ((EQ EX1 INDET) (ADJOIN 1 (MKPROD (REVERSE LEX2 LEX1))))
  (#DEGREE EX1 (MKPROD (REVERSE LEX2 LEX1)))))

PUTD (#DEGREE (FUNCTION (EX1 EX2)
  ((AND (POWER EX1) (EQ (SECOND EX1) INDET) (NUMBER (THIRD EX1))) (ADJOIN (THIRD EX1) EX2))
  FALSE))

% PHIGH: the highest degree of the expanded expression with the sum of the
  coefficients of that degree. %
PUTD (PHIGH (FUNCTION (EX1 INDET)
  ((FREE EX1 INDET) (ADJOIN 0 EX1))
  (#LEADING (EXPAND EX1))))

% The leading pair of a sum of monomials in the variable as it stands;
  terms free of the variable are passed over, any other term gives FALSE,
  and so does a leading coefficient that only expansion would reveal as 0.
  EX2 . EX3 is the best pair so far, EX4 the pair of the current term. EX1
  is the sum and LEX1 its terms still to read. %
PUTD (#LEADING (FUNCTION (EX1 LEX1 EX2 EX3 EX4)
  (: LEX1 (LISTSUM EX1))
  (LOOP
    ((EMPTY LEX1)
      ((NOT EX2) (ADJOIN 0 EX1))
      ((ZERO EX3) FALSE)
      (ADJOIN EX2 EX3))
    (: EX4 (DEGCOEF (POP LEX1)))
    ((NOT EX4) FALSE)
    (COND
      ((ATOM EX4))
      ((OR (NOT EX2) (< EX2 (FIRST EX4))) (: EX2 (FIRST EX4)) (: EX3 (REST EX4)))
      ((= EX2 (FIRST EX4)) (: EX3 (+ EX3 (REST EX4))))))))

% PDIV: (quotient . remainder). The numerators a (EX1) and b (EX2) are
  divided with every step scaled by b's leading coefficient lb, so that no
  fraction is formed; the scale is gathered into a's denominator EX3 and
  divided out at the end (dividend and divisor are first factored to find
  their denominators). EX4 is b's denominator, LEX1 b's leading pair,
  LEX2 a's, EX5 the quotient, EX6 the step's monomial, EX7 the last degree
  of a (it must fall, or the division gives up). EX8 is TRUE when both are
  polynomials with numeric coefficients: then a and b are scaled to
  integer coefficients, every step stays free of denominators, and plain
  expansion gives what EXPD would. LEX3 keeps the original a and b for the
  plain quotient when the division gives up. %
PUTD (PDIV (FUNCTION (EX1 EX2 INDET EX3 EX4 EX5 EX6 EX7 EX8 LEX1 LEX2 LEX3)
  ((FREE EX2 INDET) (ADJOIN (/ EX1 EX2) 0))
  (: LEX3 (LIST EX1 EX2))
  (: EX8 TRUE)
  (((NOT (: EX3 (#POLYDEN EX1))) (: EX8 FALSE) (: EX1 (FCTR EX1)) (: EX3 (DEN EX1)) (: EX1 (NUM EX1)))
   ((NOT (ONE EX3)) (: EX1 (EXPAND (* EX3 EX1)))))
  (((NOT (: EX4 (#POLYDEN EX2))) (: EX8 FALSE) (: EX2 (FCTR EX2)) (: EX4 (DEN EX2)) (: EX2 (NUM EX2)))
   ((NOT (ONE EX4)) (: EX2 (EXPAND (* EX4 EX2)))))
  (: LEX1 (#LEADTERM EX2))
  ((OR (NOT LEX1) (NOT (< 0 (FIRST LEX1)))) (#PDIVFAIL LEX3))
  (: EX5 0)
  (: LEX2 (#LEADTERM EX1))
  (LOOP
    ((NOT LEX2) (#PDIVFAIL LEX3))
    ((< (FIRST LEX2) (FIRST LEX1))
      ((AND (ONE EX3) (ONE EX4)) (ADJOIN EX5 EX1))
      (ADJOIN (/ (* EX5 EX4) EX3) (/ EX1 EX3)))
    ((AND EX7 (NOT (< (FIRST LEX2) EX7))) (#PDIVFAIL LEX3))
    (: EX7 (FIRST LEX2))
    (: EX6 (#MONOMIAL (- (FIRST LEX2) (FIRST LEX1)) (REST LEX2)))
    (: EX3 (* EX3 (REST LEX1)))
    (: EX5 (+ (* EX5 (REST LEX1)) EX6))
    (: EX1 (LIST (' +) (LIST (' *) EX1 (REST LEX1)) (LIST (' *) -1 EX6 EX2)))
    (: EX1 (COND (EX8 (EXPAND EX1)) ((EXPD EX1))))
    (: LEX2 (#LEADTERM EX1)))))

% The leading pair read from the terms as they stand when they are
  monomials in the variable, else from the expanded expression. %
PUTD (#LEADTERM (FUNCTION (EX1) (OR (#LEADING EX1) (PHIGH EX1 INDET))))

% A common denominator of a polynomial with numeric coefficients, or FALSE
  for anything else. Factoring such a polynomial would only find this
  denominator and the polynomial times it, so that is done directly. EX1
  is the expression (then an element's denominator), EX2 its head, LEX1
  its elements still to do and EX3 the denominator so far, a product for a
  product and an lcm for a sum. %
PUTD (#POLYDEN (FUNCTION (EX1 LEX1 EX2 EX3)
  ((ATOM EX1) 1)
  ((NUMBER EX1) (DEN EX1))
  (: EX2 (FIRST EX1))
  ((EQ EX2 (' ^))
    ((AND (INTEGER (THIRD EX1)) (POSITIVE (THIRD EX1)) (EQ (#POLYDEN (SECOND EX1)) 1)) 1)
    FALSE)
  ((NOT (MEMBER EX2 (' (+ *)))) FALSE)
  (: LEX1 (REST EX1))
  (: EX3 1)
  (LOOP
    ((EMPTY LEX1) EX3)
    ((NOT (: EX1 (#POLYDEN (POP LEX1)))) FALSE)
    (: EX3 (COND ((EQ EX2 (' *)) (* EX3 EX1)) ((LCM EX3 EX1)))))))

% A division that is not polynomial in the variable: the plain quotient. %
PUTD (#PDIVFAIL (FUNCTION (LEX1) (ADJOIN (/ (FIRST LEX1) (SECOND LEX1)) 0)))

PUTD (#MONOMIAL (FUNCTION (EX1 EX2) ((ZERO EX1) EX2) (* (^ INDET EX1) EX2)))

PUTD (PQUOT (FUNCTION (EX1 EX2 INDET) (FIRST (PDIV EX1 EX2 INDET))))
PUTD (PREM (FUNCTION (EX1 EX2 INDET) (REST (PDIV EX1 EX2 INDET))))

% PDCG: (g s t) by the extended Euclidean algorithm, g = s*a + t*b when the
  initial cofactor EX3 is 1. EX4, EX5 are the older and newer cofactors of
  a, EX6, EX7 those of b; LEX1 is the pseudo-division of the current pair.
  EX1 and EX2 are a and b, then the current pair, and EX8 holds a new
  cofactor on its way. %
PUTD (PDCG (FUNCTION (EX1 EX2 INDET EX3 EX4 EX5 EX6 EX7 EX8 LEX1)
  (: EX4 EX3)
  (: EX5 0)
  (: EX6 0)
  (: EX7 EX3)
  (LOOP
    ((ZERO EX2) (LIST EX1 EX4 EX6))
    (: LEX1 (PDIV EX1 EX2 INDET))
    ((ZERO (REST LEX1)) (LIST EX2 EX5 EX7))
    (: EX8 (- EX4 (* EX5 (FIRST LEX1))))
    (: EX4 EX5)
    (: EX5 EX8)
    (: EX8 (- EX6 (* EX7 (FIRST LEX1))))
    (: EX6 EX7)
    (: EX7 EX8)
    (: EX1 EX2)
    (: EX2 (REST LEX1)))))

% PGCD: the gcd of the integer polynomials where gcd.lsp is loaded (#PGCD),
  else the last remainder of the Euclidean algorithm. %
PUTD (PGCD (FUNCTION (EX1 EX2 INDET)
  ((AND (GETD (' #PGCD)) (#PGCD EX1 EX2)))
  (FIRST (PDCG EX1 EX2 INDET 0))))

% PARFRAC: the polynomial part plus the partial fractions of the rest. %
PUTD (PARFRAC (FUNCTION (EX1 INDET EX2 LEX1)
  (: EX1 (FCTR EX1))
  (: EX2 (DEN EX1))
  (((GETD (' #FADEN)) (: EX2 (#FADEN EX2))))
  (: LEX1 (PDIV (NUM EX1) EX2 INDET))
  (+ (FIRST LEX1) (PARF (REST LEX1) EX2))))

% PARF: the partial fractions of r/d (EX1/EX2). A product f*g splits by the
  cofactors of gcd(g, f), which must be free of the variable; a power B^k
  peels one B off. When d divides r the quotient is the whole answer. EX3
  and EX4 are f and g, or B; LEX1 a division or (gcd s t). %
PUTD (PARF (FUNCTION (EX1 EX2 EX3 EX4 LEX1)
  ((ZERO EX1) 0)
  (: LEX1 (PDIV EX1 (FCTR EX2) INDET))
  ((ZERO (REST LEX1)) (FIRST LEX1))
  ((PRODUCT EX2)
    (: EX3 (SECOND EX2))
    (: EX4 (MKPROD (RREST EX2)))
    (: LEX1 (PDCG EX4 EX3 INDET 1))
    ((NOT (FREE (FIRST LEX1) INDET)) (/ (' PARFRAC) 0))
    (+ (PARF (/ (* EX1 (SECOND LEX1)) (FIRST LEX1)) EX3) (PARF (/ (* EX1 (THIRD LEX1)) (FIRST LEX1)) EX4)))
  (: EX3 (BASE EX2))
  (: LEX1 (PDIV EX1 EX3 INDET))
  (+ (/ (REST LEX1) EX2) (PARF (FIRST LEX1) (/ EX2 EX3)))))

% DIVOUT: numerator and denominator divided by their polynomial gcd. EX2
  is the factored expression, then the gcd's numerator; EX3 and EX4 are the
  numerator and denominator. EX1 is the expression. %
PUTD (DIVOUT (FUNCTION (EX1 INDET EX2 EX3 EX4)
  (: EX2 (FCTR EX1))
  (: EX3 (NUM EX2))
  (: EX4 (DEN EX2))
  (: EX2 (NUM (FCTR (PGCD EX3 EX4 INDET))))
  ((FREE EX2 INDET) (EVAL EX1))
  (FCTR (/ (PQUOT EX3 EX2 INDET) (PQUOT EX4 EX2 INDET)))))

% CONJ: the complex conjugate, #I replaced by -#I. %
PUTD (CONJ (FUNCTION (EX1) (EVSUB EX1 (' #I) (' (* -1 #I)))))

% RATIONALIZE: over a common denominator, numerator and denominator are
  multiplied by the conjugate of the denominator (EX3), which makes the
  denominator real. EX2 is the expression over its common denominator. %
PUTD (RATIONALIZE (FUNCTION (EX1 EX2 EX3)
  (: EX2 (EXPD EX1))
  (: EX3 (CONJ (DEN EX2)))
  ((= EX3 (DEN EX2)) EX1)
  (/ (* (NUM EX2) EX3) (EXPAND (* (DEN EX2) EX3)))))

STOPLOAD FALSE
