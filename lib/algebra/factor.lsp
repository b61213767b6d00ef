% Complete factorisation over the integers: FACTORS, and the splitting of
  denominators for PARFRAC and the integration of rational functions.
  Load through DRIVER after the polynomial tools and the calculus.

  A polynomial in one variable is held as the list of its integer
  coefficients, the constant first, with no zero leading coefficient (0 is
  the empty list). The arithmetic reduces every coefficient modulo #FAM
  when that is an integer (a prime, or a power of one), and works over the
  integers when #FAM is FALSE; a definition that lists #FAM as a parameter
  and is called without it works over the integers for its extent.

  Several variables, and any other kernel (SIN(X), X^(1/2)), become one by
  the substitution that puts kernel k at the power of the product of the
  degree bounds #FAD of the kernels before it: a product of factors of this
  image is a factor of the polynomial when its degrees, read back, add up
  with its cofactor's to the polynomial's. With two kernels, or when one
  kernel leads with a numeric coefficient, the image is read in that kernel
  with the others evaluated at a large integer, factored in one variable and
  the products of its factors read back (#FAMAIN below); otherwise, when
  #FAHON is TRUE (mlift.lsp loaded), it is factored by evaluation and
  lifting in several variables (#FAHEN), and where that fails or #FAHON is
  FALSE the image itself is factored in one variable. Locals are EX.. and LEX..: FACTORS
  evaluates sums again. %

PUTD (#FAN (FUNCTION (EX1) (COND (#FAM (MOD EX1 #FAM)) (EX1))))

PUTD (#FALC (FUNCTION (LEX1) (FIRST (LASTNODE LEX1))))

% A coefficient list highest first, without its leading zeros, turned round. %
PUTD (#FATRIM (FUNCTION (LEX1)
  (LOOP ((NOT (ZERO (FIRST LEX1))) (REVERSE LEX1)) (POP LEX1))))

% The loops gather the coefficients highest first and turn them round at
  the end, so that long polynomials need no deep recursion. %
PUTD (#FAADD (FUNCTION (LEX1 LEX2 LEX3)
  (LOOP
    ((AND (EMPTY LEX1) (EMPTY LEX2)) (#FATRIM LEX3))
    (PUSH (#FAN (+ (OR (POP LEX1) 0) (OR (POP LEX2) 0))) LEX3))))

PUTD (#FASCALE (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (#FATRIM LEX2))
    (PUSH (#FAN (* EX1 (POP LEX1))) LEX2))))

PUTD (#FASUB (FUNCTION (LEX1 LEX2 LEX3)
  (LOOP
    ((AND (EMPTY LEX1) (EMPTY LEX2)) (#FATRIM LEX3))
    (PUSH (#FAN (- (OR (POP LEX1) 0) (OR (POP LEX2) 0))) LEX3))))

% The polynomial times the variable to the power EX1. %
PUTD (#FASHIFT (FUNCTION (LEX1 EX1)
  (LOOP ((OR (EMPTY LEX1) (ZERO EX1)) LEX1) (PUSH 0 LEX1) (: EX1 (- EX1 1)))))

% The product, gathered in place in LEX3 (zeros to begin with): LEX4 is
  where the terms of the next coefficient EX1 of LEX1 begin, LEX5 walks on
  from there and LEX6 through LEX2. A square (EX2) takes each product of
  two coefficients once, doubled. Modulo #FAM the sums are reduced at the
  end. %
PUTD (#FAMUL (FUNCTION (LEX1 LEX2 LEX3 LEX4 LEX5 LEX6 EX1 EX2)
  ((OR (EMPTY LEX1) (EMPTY LEX2)) FALSE)
  (: EX2 (EQ LEX1 LEX2))
  (: EX1 (+ (LENGTH LEX1) (LENGTH LEX2)))
  (LOOP ((EQ (: EX1 (- EX1 1)) 0)) (PUSH 0 LEX3))
  (: LEX4 LEX3)
  (LOOP
    ((EMPTY LEX1))
    (: EX1 (POP LEX1))
    (((NOT (ZERO EX1))
      (: LEX5 LEX4)
      (: LEX6 LEX2)
      (((IDENTITY EX2)
        (REPLACEF LEX5 (+ (FIRST LEX5) (* EX1 EX1)))
        (POP LEX5)
        (: LEX6 LEX1)
        (: EX1 (* 2 EX1))))
      (LOOP ((EMPTY LEX6)) (REPLACEF LEX5 (+ (FIRST LEX5) (* EX1 (POP LEX6)))) (POP LEX5))))
    (((IDENTITY EX2) (POP LEX4)))
    (POP LEX4))
  ((NOT #FAM) LEX3)
  (: LEX4 LEX3)
  (LOOP ((EMPTY LEX4)) (REPLACEF LEX4 (MOD (FIRST LEX4) #FAM)) (POP LEX4))
  ((ZERO (#FALC LEX3)) (#FATRIM (REVERSE LEX3)))
  LEX3))

% Exact division of every coefficient by EX1. %
PUTD (#FAQUO (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (#FATRIM LEX2))
    (PUSH (QUOTIENT (POP LEX1) EX1) LEX2))))

% Division: (quotient . remainder), or FALSE over the integers when a
  quotient coefficient is no integer; modulo #FAM the divisor's leading
  coefficient must be a unit. The dividend is worked on in place, highest
  first (LEX4), by the divisor highest first without its leading
  coefficient (LEX5); LEX3 gathers the quotient. EX1 counts the quotient
  terms still to come, EX2 is the next, EX3 the divisor's leading
  coefficient or its inverse, LEX6 and LEX7 walk through LEX4 and LEX5. %
PUTD (#FADIV (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 EX3 LEX4 LEX5 LEX6 LEX7)
  ((NEGATIVE (: EX1 (- (LENGTH LEX1) (LENGTH LEX2)))) (ADJOIN FALSE LEX1))
  (: EX3 (#FALC LEX2))
  (((IDENTITY #FAM) (: EX3 (#FAINV EX3))))
  (: LEX4 (REVERSE LEX1))
  (: LEX5 (REST (REVERSE LEX2)))
  (LOOP
    ((NEGATIVE EX1))
    (: EX2 (POP LEX4))
    (: EX2 (COND (#FAM (MOD (* EX2 EX3) #FAM)) ((ZERO (MOD EX2 EX3)) (QUOTIENT EX2 EX3))))
    ((NOT EX2))
    (PUSH EX2 LEX3)
    (((NOT (ZERO EX2))
      (: LEX6 LEX4)
      (: LEX7 LEX5)
      (LOOP ((EMPTY LEX7)) (REPLACEF LEX6 (- (FIRST LEX6) (* EX2 (POP LEX7)))) (POP LEX6))))
    (: EX1 (- EX1 1)))
  ((NOT EX2) FALSE)
  (((ZERO (#FALC LEX3)) (: LEX3 (#FATRIM (REVERSE LEX3)))))
  (((IDENTITY #FAM)
    (: LEX6 LEX4)
    (LOOP ((EMPTY LEX6)) (REPLACEF LEX6 (MOD (FIRST LEX6) #FAM)) (POP LEX6))))
  (ADJOIN LEX3 (#FATRIM LEX4))))

PUTD (#FAREM (FUNCTION (LEX1 LEX2) ((EMPTY LEX2) LEX1) (REST (#FADIV LEX1 LEX2))))

% The inverse of EX1 modulo #FAM by the extended Euclidean algorithm: EX3
  and EX4 are the cofactors of EX1 for the remainders EX1 and EX2. %
PUTD (#FAINV (FUNCTION (EX1 EX2 EX3 EX4 LEX1)
  ((ONE EX1) 1)
  (: EX2 #FAM)
  (: EX3 1)
  (: EX4 0)
  (LOOP
    ((ZERO EX2) (MOD EX3 #FAM))
    (: LEX1 (QUOTIENT EX1 EX2))
    (: LEX1 (LIST EX2 (- EX1 (* LEX1 EX2)) EX4 (- EX3 (* LEX1 EX4))))
    (: EX1 (POP LEX1))
    (: EX2 (POP LEX1))
    (: EX3 (POP LEX1))
    (: EX4 (POP LEX1)))))

% LEX1 to the power EX1, reduced modulo LEX2 unless that is FALSE; LEX3
  gathers the product. %
PUTD (#FAPOW (FUNCTION (LEX1 EX1 LEX2 LEX3)
  (: LEX3 (LIST 1))
  (LOOP
    (((NOT (EVEN EX1)) (: LEX3 (#FAREM (#FAMUL LEX3 LEX1) LEX2))))
    ((ZERO (: EX1 (QUOTIENT EX1 2))) LEX3)
    (: LEX1 (#FAREM (#FAMUL LEX1 LEX1) LEX2)))))

PUTD (#FAIPOW (FUNCTION (EX1 EX2 #FAM) (FIRST (#FAPOW (LIST EX1) EX2))))

% The content with the sign of the leading coefficient. %
PUTD (#FACONT (FUNCTION (LEX1 EX1 EX2)
  (: EX2 (#FALC LEX1))
  (: EX1 0)
  (LOOP ((EMPTY LEX1)) (: EX1 (GCD EX1 (POP LEX1))))
  ((NEGATIVE EX2) (- EX1))
  EX1))

% Monic modulo #FAM; over the integers primitive, leading coefficient positive. %
PUTD (#FAPP (FUNCTION (LEX1)
  ((EMPTY LEX1) FALSE)
  ((IDENTITY #FAM) (#FASCALE LEX1 (#FAINV (#FALC LEX1))))
  (#FAQUO LEX1 (#FACONT LEX1))))

% The gcd, normalised as #FAPP does. Over the integers it is first read
  from the integer gcd of the values at a large point EX1, as the
  EX1-adic digits of least size, and kept when it divides both; after six
  misses (EX2 counts them) the remainder sequence decides. %
PUTD (#FAGCD (FUNCTION (LEX1 LEX2 EX1 EX2 LEX3)
  ((IDENTITY #FAM) (#FAPRS LEX1 LEX2))
  (: EX1 (+ (* 2 (#FAMAX LEX1) (#FAMAX LEX2)) 29))
  (: EX2 0)
  (LOOP
    ((EQ EX2 6) (#FAPRS LEX1 LEX2))
    (: LEX3 (#FAPP (#FADIGS (GCD (#FAVAL LEX1 EX1) (#FAVAL LEX2 EX1)) EX1)))
    ((AND (#FADIVIDES LEX1 LEX3) (#FADIVIDES LEX2 LEX3)) LEX3)
    (: EX1 (+ (* 2 EX1) 1))
    (: EX2 (+ EX2 1)))))

PUTD (#FAMAX (FUNCTION (LEX1 EX1)
  (: EX1 1)
  (LOOP
    ((EMPTY LEX1) EX1)
    (((< EX1 (ABS (FIRST LEX1))) (: EX1 (ABS (FIRST LEX1)))))
    (POP LEX1))))

PUTD (#FAVAL (FUNCTION (LEX1 EX1 EX2)
  (: LEX1 (REVERSE LEX1))
  (: EX2 0)
  (LOOP ((EMPTY LEX1) EX2) (: EX2 (+ (* EX2 EX1) (POP LEX1))))))

% The integer EX1 as a polynomial of EX2-adic digits of least size: EX3
  is the next digit, LEX1 gathers them. %
PUTD (#FADIGS (FUNCTION (EX1 EX2 EX3 LEX1)
  (LOOP
    ((ZERO EX1) (#FATRIM LEX1))
    (: EX3 (MOD EX1 EX2))
    (((< EX2 (* 2 EX3)) (: EX3 (- EX3 EX2))))
    (PUSH EX3 LEX1)
    (: EX1 (QUOTIENT (- EX1 EX3) EX2)))))

% The quotient when LEX2 divides LEX1 exactly, else FALSE. %
PUTD (#FADIVIDES (FUNCTION (LEX1 LEX2)
  (: LEX1 (#FADIV LEX1 LEX2))
  ((AND LEX1 (EMPTY (REST LEX1))) (FIRST LEX1))
  FALSE))

% The remainder sequence; LEX1 is not the shorter. Over the integers each
  remainder is that of LEX1 times the power of the divisor's leading
  coefficient that keeps the division exact, made primitive. %
PUTD (#FAPRS (FUNCTION (LEX1 LEX2 LEX3)
  (LOOP
    ((EMPTY LEX2) (#FAPP LEX1))
    (: LEX3 (COND (#FAM LEX1) ((#FASCALE LEX1 (#FAIPOW (#FALC LEX2) (- (LENGTH LEX1) (LENGTH LEX2) -1))))))
    (: LEX3 (#FAREM LEX3 LEX2))
    (: LEX1 LEX2)
    (: LEX2 (COND (#FAM LEX3) ((#FAPP LEX3)))))))

PUTD (#FADER (FUNCTION (LEX1 EX1 LEX2)
  (: EX1 0)
  (LOOP
    ((EMPTY (: LEX1 (REST LEX1))) (#FATRIM LEX2))
    (PUSH (#FAN (* (: EX1 (+ EX1 1)) (FIRST LEX1))) LEX2))))

% (S . T) with S*G + T*H = 1 modulo the prime #FAM, for coprime G (LEX1)
  and H (LEX2): EX1 and EX2 are the remainders, EX3 and EX4 their
  cofactors of G, LEX3 a division. %
PUTD (#FAEXT (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 EX4 LEX3)
  (: EX1 LEX1)
  (: EX2 LEX2)
  (: EX3 (LIST 1))
  (LOOP
    ((EMPTY EX2)
      (: EX3 (#FASCALE EX3 (#FAINV (FIRST EX1))))
      (ADJOIN EX3 (FIRST (#FADIV (#FASUB (LIST 1) (#FAMUL EX3 LEX1)) LEX2))))
    (: LEX3 (#FADIV EX1 EX2))
    (: EX1 EX2)
    (: EX2 (REST LEX3))
    (: LEX3 (#FASUB EX3 (#FAMUL (FIRST LEX3) EX4)))
    (: EX3 EX4)
    (: EX4 LEX3))))

% The next odd prime after EX1; EX2 runs through the odd divisors. %
PUTD (#FAPRIME (FUNCTION (EX1 EX2)
  (LOOP
    (: EX1 (+ EX1 2))
    (: EX2 3)
    (LOOP ((< EX1 (* EX2 EX2))) ((ZERO (MOD EX1 EX2))) (: EX2 (+ EX2 2)))
    ((< EX1 (* EX2 EX2)) EX1))))

% Distinct-degree factorisation of a monic square-free LEX1 modulo the
  prime #FAM: a list of (product of the factors of degree d . d). LEX2 is
  X^(p^d) modulo what is left of LEX1, LEX3 its gcd with LEX1 after X is
  taken away, EX1 the degree d. %
PUTD (#FADDF (FUNCTION (LEX1 EX1 LEX2 LEX3 LEX4)
  (: EX1 0)
  (: LEX2 (LIST 0 1))
  (LOOP
    ((< (LENGTH LEX1) (+ (* 2 (: EX1 (+ EX1 1))) 1))
      ((EMPTY (REST LEX1)) LEX4)
      (ADJOIN (ADJOIN LEX1 (- (LENGTH LEX1) 1)) LEX4))
    (: LEX2 (#FAPOW LEX2 #FAM LEX1))
    (: LEX3 (#FAGCD LEX1 (#FASUB LEX2 (LIST 0 1))))
    (((REST LEX3)
      (PUSH (ADJOIN LEX3 EX1) LEX4)
      (: LEX1 (FIRST (#FADIV LEX1 LEX3)))
      (: LEX2 (#FAREM LEX2 LEX1)))))))

% The irreducible factors of LEX1, a product of factors of degree EX1
  modulo an odd prime #FAM, split by the gcd LEX2 with A^((p^d - 1)/2) - 1
  for pseudo-random A. %
PUTD (#FAEDF (FUNCTION (LEX1 EX1 LEX2)
  ((EQ (LENGTH LEX1) (+ EX1 1)) (LIST LEX1))
  (LOOP
    (: LEX2 (#FAGCD LEX1 (#FASUB (#FAPOW (#FARAND (- (LENGTH LEX1) 1)) (QUOTIENT (- (#FAIPOW #FAM EX1) 1) 2) LEX1) (LIST 1))))
    ((AND (REST LEX2) (< (LENGTH LEX2) (LENGTH LEX1)))
      (APPEND (#FAEDF LEX2 EX1) (#FAEDF (FIRST (#FADIV LEX1 LEX2)) EX1))))))

PUTD (#FARAND (FUNCTION (EX1 LEX1)
  (LOOP
    ((ZERO EX1) (#FATRIM LEX1))
    (: #FASEED (MOD (+ (* #FASEED 1103515245) 12345) 2147483648))
    (PUSH (MOD (QUOTIENT #FASEED 65536) #FAM) LEX1)
    (: EX1 (- EX1 1)))))

% The factors of X^n - 1 or X^n + 1 (LEX1), else FALSE: X^n - 1 is the
  product of the cyclotomic polynomials of the divisors of n, X^n + 1 of
  those of the divisors of 2n that do not divide n, and each is X^d - 1
  divided by those of the divisors of d before it. EX1 is n, EX2 the
  divisor d, EX3 n or 2n, LEX2 the pairs (d . polynomial), LEX3 the
  factors, LEX4 runs through LEX1 and then through LEX2, LEX5 is divided. %
PUTD (#FACYC (FUNCTION (LEX1 EX1 EX2 EX3 LEX2 LEX3 LEX4 LEX5)
  (: LEX4 (REST LEX1))
  ((NOT (AND (ONE (ABS (FIRST LEX1))) (LOOP ((EMPTY (REST LEX4)) (ONE (FIRST LEX4))) ((NOT (ZERO (POP LEX4))) FALSE)))) FALSE)
  (: EX1 (- (LENGTH LEX1) 1))
  (: EX3 (COND ((ONE (FIRST LEX1)) (* 2 EX1)) (EX1)))
  (: EX2 0)
  (LOOP
    ((EQ EX2 EX3) LEX3)
    (: EX2 (+ EX2 1))
    (((ZERO (MOD EX3 EX2))
      (: LEX5 (#FASUB (#FASHIFT (LIST 1) EX2) (LIST 1)))
      (: LEX4 LEX2)
      (LOOP
        ((EMPTY LEX4))
        (((ZERO (MOD EX2 (FIRST (FIRST LEX4)))) (: LEX5 (FIRST (#FADIV LEX5 (REST (FIRST LEX4)))))))
        (POP LEX4))
      (PUSH (ADJOIN EX2 LEX5) LEX2)
      (((OR (EQ EX1 EX3) (NOT (ZERO (MOD EX1 EX2)))) (PUSH LEX5 LEX3))))))))

% The irreducible factors of a square-free primitive LEX1 with a positive
  leading coefficient, or those #FACYC finds. Of the first two odd primes
  p that keep it square-free and its degree (small primes keep the powers
  modulo p short, and lifting squares the modulus at each step), the one
  with the fewest factors modulo p wins (LEX2: the factor count, p and the
  distinct-degree factors); the
  factors are lifted to p^k above twice the bound EX2 on the coefficients
  of a factor times the leading coefficient, then recombined. EX1 is the
  prime being tried, EX3 the count of good ones, LEX3 LEX1 modulo it. %
PUTD (#FAZ (FUNCTION (LEX1 #FAD #FAM EX1 EX2 EX3 LEX2 LEX3 LEX4)
  ((EMPTY (RREST LEX1)) (LIST LEX1))
  ((: LEX2 (#FACYC LEX1)) LEX2)
  (: EX1 1)
  (: EX3 0)
  (LOOP
    ((EQ EX3 2))
    (: #FAM (: EX1 (#FAPRIME EX1)))
    (((AND (NOT (ZERO (MOD (#FALC LEX1) EX1))) (EMPTY (REST (#FAGCD (: LEX3 (#FAPP (#FASCALE LEX1 1))) (#FADER LEX3)))))
      (: EX3 (+ EX3 1))
      (: LEX3 (#FADDF LEX3))
      (: EX2 0)
      (: LEX4 LEX3)
      (LOOP ((EMPTY LEX4)) (: EX2 (+ EX2 (QUOTIENT (- (LENGTH (FIRST (FIRST LEX4))) 1) (REST (POP LEX4))))))
      ((EQ EX2 1) (: LEX2 FALSE) (: EX3 2))
      (((OR (NOT LEX2) (< EX2 (FIRST LEX2))) (: LEX2 (LIST EX2 EX1 LEX3)))))))
  ((NOT LEX2) (LIST LEX1))
  (: #FAM (SECOND LEX2))
  (: LEX3 (THIRD LEX2))
  (: LEX2 FALSE)
  (LOOP ((EMPTY LEX3)) (: LEX2 (APPEND (#FAEDF (FIRST (FIRST LEX3)) (REST (POP LEX3))) LEX2)))
  (: EX2 0)
  (: LEX4 LEX1)
  (LOOP ((EMPTY LEX4)) (: EX2 (+ EX2 (ABS (POP LEX4)))))
  (: EX2 (* 2 (#FALC LEX1) EX2 (#FAIPOW 2 (LENGTH LEX1))))
  (: EX1 1)
  (: EX3 #FAM)
  (LOOP ((< EX2 EX3)) (: EX3 (* EX3 #FAM)) (: EX1 (+ EX1 1)))
  (: LEX2 (#FALIFT LEX1 LEX2 EX3))
  (: #FAM EX3)
  (#FACOMB LEX1 LEX2)))

% Lifting of LEX1 = LC*G1*...*Gr (LEX2, monic) from modulo the prime #FAM
  to modulo EX1, a power of it: G1 and H = LC*G2*...*Gr are lifted
  together, then H's factors the same way. Each step squares the modulus
  EX3 (the last one reaches EX1): the error (LEX1 - G*H)/EX3 is corrected
  modulo EX4, the precision gained, and the inverse T of H modulo G
  (Newton's step T*(2 - T*H)) then made good to the new modulus. EX2 is
  the prime, LEX3 and LEX4 the pair G and H, LEX5 the inverse T, LEX6 the
  lifted factors, LEX7 the error and then its corrections. %
PUTD (#FALIFT (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 LEX3 LEX4 LEX5 LEX6 LEX7 EX4)
  (: EX2 #FAM)
  (LOOP
    ((EMPTY (REST LEX2)) (: #FAM EX1) (REVERSE LEX6 (LIST (#FAPP (#FASCALE LEX1 1)))))
    (: LEX3 (POP LEX2))
    (: LEX4 (LIST (#FAN (#FALC LEX1))))
    (: LEX5 LEX2)
    (LOOP ((EMPTY LEX5)) (: LEX4 (#FAMUL LEX4 (POP LEX5))))
    (: LEX5 (REST (#FAEXT LEX3 LEX4)))
    (: EX3 EX2)
    (LOOP
      ((EQ EX3 EX1))
      (: EX4 (QUOTIENT (COND ((< EX1 (* EX3 EX3)) EX1) ((* EX3 EX3))) EX3))
      (: #FAM FALSE)
      (: LEX7 (#FAQUO (#FASUB LEX1 (#FAMUL LEX3 LEX4)) EX3))
      (: #FAM EX4)
      (: LEX7 (#FAFIX LEX7 LEX3 LEX4 LEX5))
      (: #FAM (* EX3 EX4))
      (: LEX3 (#FAADD LEX3 (#FASCALE (FIRST LEX7) EX3)))
      (: LEX4 (#FAADD LEX4 (#FASCALE (REST LEX7) EX3)))
      (((< (: EX3 #FAM) EX1)
        (: LEX5 (#FAREM (#FAMUL LEX5 (#FASUB (LIST 2) (#FAREM (#FAMUL LEX5 (#FAREM LEX4 LEX3)) LEX3))) LEX3)))))
    (PUSH LEX3 LEX6)
    (: #FAM EX1)
    (: LEX1 (#FASCALE LEX4 1))
    (: #FAM EX2))))

% For T*H = 1 modulo G (T is LEX3, H LEX2) and monic G (LEX1), the pair
  (A . B) with A*H + B*G = EX1 and A of lower degree than G: A is T*EX1
  modulo G, and G divides EX1 - A*H. %
PUTD (#FAFIX (FUNCTION (EX1 LEX1 LEX2 LEX3)
  (: LEX3 (#FAREM (#FAMUL LEX3 (#FAREM EX1 LEX1)) LEX1))
  (ADJOIN LEX3 (FIRST (#FADIV (#FASUB EX1 (#FAMUL LEX3 LEX2)) LEX1)))))

% Recombination: the factors of #FAF over the integers from the factors
  LEX2 of it modulo #FAM (monic), or over the integers when #FAM is FALSE
  (then a product of them must also pass the degree test of the kernels).
  Subsets of EX1 factors, EX1 rising, are tried until they would be more
  than half of those left; the polynomial left then is irreducible. LEX3
  gathers the factors, LEX4 is a hit: (factor quotient . factors left). %
PUTD (#FACOMB (FUNCTION (#FAF LEX2 EX1 LEX3 LEX4)
  (: EX1 1)
  (LOOP
    ((< (LENGTH LEX2) (* 2 EX1)) (ADJOIN #FAF LEX3))
    (: LEX4 (#FASUBSET LEX2 EX1 (LIST (COND (#FAM (#FALC #FAF)) (1))) FALSE))
    (COND
      ((IDENTITY LEX4) (PUSH (POP LEX4) LEX3) (: #FAF (POP LEX4)) (: LEX2 LEX4))
      ((: EX1 (+ EX1 1)))))))

% Subsets of EX1 more factors from LEX1; LEX2 is the product so far, LEX3
  the factors passed over. Equal factors stand together, and a factor EX2
  passed over takes its copies with it, so that no subset is tried twice. %
PUTD (#FASUBSET (FUNCTION (LEX1 EX1 LEX2 LEX3 EX2)
  ((ZERO EX1) (#FATEST (#FASYM LEX2) (REVERSE LEX3 LEX1)))
  ((< (LENGTH LEX1) EX1) FALSE)
  ((#FASUBSET (REST LEX1) (- EX1 1) (#FAMUL LEX2 (FIRST LEX1)) LEX3))
  (: EX2 (FIRST LEX1))
  (LOOP ((NOT (= EX2 (FIRST LEX1)))) (PUSH (POP LEX1) LEX3))
  (#FASUBSET LEX1 EX1 LEX2 LEX3)))

PUTD (#FASYM (FUNCTION (LEX1 LEX2 EX1)
  ((NOT #FAM) (COND (#FAB (#FAUNEV LEX1)) (LEX1)))
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (: EX1 (POP LEX1))
    (PUSH (COND ((< #FAM (* 2 EX1)) (- EX1 #FAM)) (EX1)) LEX2))))

% Does the primitive part of LEX1 divide #FAF (the constant terms first)?
  (factor quotient . LEX2), or FALSE. %
PUTD (#FATEST (FUNCTION (LEX1 LEX2 #FAM LEX3)
  (: LEX1 (#FAPP LEX1))
  ((NOT (OR (ZERO (FIRST LEX1)) (ZERO (MOD (FIRST #FAF) (FIRST LEX1))))) FALSE)
  ((NOT (: LEX3 (#FADIVIDES #FAF LEX1))) FALSE)
  ((AND (REST #FAD) (NOT (#FADEGOK LEX1 LEX3))) FALSE)
  (ADJOIN LEX1 (ADJOIN LEX3 LEX2))))

% The degrees in the kernels of two image polynomials add up to those of #FAF. %
PUTD (#FADEGOK (FUNCTION (LEX1 LEX2 LEX3)
  (: LEX1 (#FADEGS LEX1))
  (: LEX2 (#FADEGS LEX2))
  (: LEX3 (#FADEGS #FAF))
  (LOOP
    ((EMPTY LEX3) TRUE)
    ((< (POP LEX3) (+ (POP LEX1) (POP LEX2))) FALSE))))

% The degree in each kernel of an image polynomial; EX1 is the power of
  the image variable, LEX2 its exponents of the kernels. %
PUTD (#FADEGS (FUNCTION (LEX1 EX1 LEX2 LEX3 LEX4)
  (: EX1 0)
  (: LEX3 (#FADIGITS 0))
  (LOOP
    ((EMPTY LEX1) LEX3)
    (((NOT (ZERO (POP LEX1)))
      (: LEX2 (#FADIGITS EX1))
      (: LEX4 LEX3)
      (LOOP ((EMPTY LEX4)) (((< (FIRST LEX4) (FIRST LEX2)) (REPLACEF LEX4 (FIRST LEX2)))) (POP LEX4) (POP LEX2))))
    (: EX1 (+ EX1 1)))))

% The exponents of the kernels in the power EX1 of the image variable. %
PUTD (#FADIGITS (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 #FAD)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (MOD EX1 (FIRST LEX1)) LEX2)
    (: EX1 (QUOTIENT EX1 (POP LEX1))))))

% Several variables by evaluation: the image is read as a polynomial in a
  main kernel x whose coefficients are polynomials in the image variable t
  of the other kernels, t is given a value, the image in x is factored in
  one variable, and products of its factors are read back as digits to the
  value and tested as factors of F. The main kernel is the first whose
  leading coefficient is a number; failing that, with two kernels, the
  first, and then the content in t of a product is divided out (#FAG is
  TRUE). Otherwise #FAB stays FALSE, and when #FAHON is TRUE the pair of
  highest degree goes last, so that its kernel comes first in #FAKS: the
  main kernel of the lifting (#FAHEN). LEX1 holds the pairs (kernel . degree), LEX2 the terms,
  LEX3 runs through the pairs, EX1 is the main pair (it goes to #FAB), EX2
  counts the kernels of positive degree and EX3 is the pair of highest
  degree. %
PUTD (#FAMAIN (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 EX3)
  (: LEX3 LEX1)
  (: EX2 0)
  (LOOP
    ((EMPTY LEX3))
    (((POSITIVE (REST (FIRST LEX3)))
      (: EX2 (+ EX2 1))
      (((OR (NOT EX3) (< (REST EX3) (REST (FIRST LEX3)))) (: EX3 (FIRST LEX3))))
      (((NOT EX1) (: EX1 (FIRST LEX3)) (: #FAG TRUE)))
      (((AND #FAG (#FALCON (FIRST LEX3) LEX2)) (: EX1 (FIRST LEX3)) (: #FAG FALSE)))))
    (POP LEX3))
  ((AND #FAG (< 2 EX2)) (COND (#FAHON (APPEND (#FAREMOVE EX3 LEX1) (LIST EX3))) (LEX1)))
  (: #FAB EX1)
  LEX1))

% Is the coefficient of the highest power of the kernel of the pair EX1 in
  the terms LEX1 a number? LEX2 is a term's powers, EX3 its exponent of the
  kernel, EX2 its degree. %
PUTD (#FALCON (FUNCTION (EX1 LEX1 LEX2 EX2 EX3)
  (LOOP
    ((EMPTY LEX1) TRUE)
    (: LEX2 (REST (POP LEX1)))
    (: EX3 (OR (REST (ASSOC (FIRST EX1) LEX2)) 0))
    (: EX2 0)
    (LOOP ((EMPTY LEX2)) (: EX2 (+ EX2 (REST (POP LEX2)))))
    ((AND (EQ EX3 (REST EX1)) (< EX3 EX2)) FALSE))))

% The factors of the primitive image #FAF by evaluation, or FALSE when it
  has a content in t. #FAS becomes (s . n): the power s of the image
  variable that stands for x and x's degree bound n; #FAB (value . leading
  coefficient in x of the image LEX2 at t = value). The value starts above
  twice the coefficient sum EX1 of F and is squared until each factor found
  comes from one factor of LEX2 (LEX1 the factors, LEX3 those of LEX2), or
  it reaches the bound EX2 on twice the coefficients of a factor of F times
  the leading coefficient: 2^(twice the degree sum) times EX1 squared. %
PUTD (#FAMV (FUNCTION (#FAF EX1 EX2 LEX1 LEX2 LEX3)
  (: EX1 1)
  (: LEX1 #FAKS)
  (: LEX2 #FAD)
  (LOOP ((= (FIRST LEX1) (FIRST #FAB))) (: EX1 (* EX1 (POP LEX2))) (POP LEX1))
  (: #FAS (ADJOIN EX1 (FIRST LEX2)))
  (: EX2 0)
  (: LEX1 #FAD)
  (LOOP ((EMPTY LEX1)) (: EX2 (+ EX2 (POP LEX1) -1)))
  (: EX1 0)
  (: LEX1 #FAF)
  (LOOP ((EMPTY LEX1)) (: EX1 (+ EX1 (ABS (POP LEX1)))))
  (: EX2 (+ (* 2 EX1 EX1 (#FAIPOW 2 (* 2 EX2))) 1))
  (: EX1 (+ (* 2 EX1) 1))
  (LOOP
    (: #FAB (LIST EX1))
    (: LEX2 (#FAEV #FAF))
    (: #FAB (ADJOIN EX1 (#FALC LEX2)))
    ((AND #FAG (REST (#FATC (#FAROWS LEX2)))) FALSE)
    (: LEX3 (#FAUNI LEX2))
    (: LEX1 (#FACOMB #FAF LEX3))
    ((OR (EQ (LENGTH LEX1) (LENGTH LEX3)) (= EX1 EX2)) LEX1)
    (: EX1 (* EX1 EX1))
    (((< EX2 EX1) (: EX1 EX2))))))

% The image at t = #FAB: LEX2 gathers, for each power of x, its
  coefficients highest first, EX1 counts the coefficients of the image, and
  LEX3 is the place of the next. %
PUTD (#FAEV (FUNCTION (LEX1 LEX2 LEX3 EX1)
  (: LEX2 (#FAZEROS (REST #FAS)))
  (: EX1 0)
  (LOOP
    ((EMPTY LEX1))
    (: LEX3 (NTHNODE LEX2 (+ (MOD (QUOTIENT EX1 (FIRST #FAS)) (REST #FAS)) 1)))
    (REPLACEF LEX3 (ADJOIN (POP LEX1) (FIRST LEX3)))
    (: EX1 (+ EX1 1)))
  (LOOP ((EMPTY LEX2) (#FATRIM LEX1)) (PUSH (#FAVAL (#FATRIM (POP LEX2)) (FIRST #FAB)) LEX1))))

PUTD (#FAZEROS (FUNCTION (EX1 LEX1)
  (LOOP ((ZERO EX1) LEX1) (PUSH FALSE LEX1) (: EX1 (- EX1 1)))))

% The coefficients in x of LEX1, made to lead with the leading coefficient
  of the evaluated image, as polynomials in t; EX1 is the multiplier. %
PUTD (#FAROWS (FUNCTION (LEX1 EX1 LEX2)
  (: EX1 (QUOTIENT (REST #FAB) (#FALC LEX1)))
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (#FADIGS (* EX1 (POP LEX1)) (FIRST #FAB)) LEX2))))

% The gcd of the polynomials LEX1 (LEX2 the next), FALSE when all are 0. %
PUTD (#FATC (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) EX1)
    (: LEX2 (POP LEX1))
    (((IDENTITY LEX2) (: EX1 (COND (EX1 (#FAGCD EX1 LEX2)) ((#FAPP LEX2)))))))))

% A product LEX1 of factors of the evaluated image read back as an image:
  LEX2 its coefficients in x as polynomials in t, divided by their gcd EX1
  when #FAG is TRUE; LEX3 gathers the image, EX2 is the power of x, LEX5
  a coefficient highest first, EX4 the power of t of its next term, LEX4
  it spread out to the powers of the image variable, EX3 counts the zeros
  between. %
PUTD (#FAUNEV (FUNCTION (LEX1 LEX2 EX1 LEX3 EX2 LEX4 LEX5 EX3 EX4)
  (: LEX2 (#FAROWS LEX1))
  (: EX1 (AND #FAG (#FATC LEX2)))
  (: EX2 0)
  (LOOP
    ((EMPTY LEX2) LEX3)
    (: LEX5 (POP LEX2))
    (((REST EX1) (: LEX5 (FIRST (#FADIV LEX5 EX1)))))
    (: EX4 (LENGTH LEX5))
    (: LEX5 (REVERSE LEX5))
    (: LEX4 FALSE)
    (LOOP
      ((EMPTY LEX5))
      (((AND (IDENTITY LEX4) (ZERO (MOD EX4 (FIRST #FAS))))
        (: EX3 (* (FIRST #FAS) (- (REST #FAS) 1)))
        (LOOP ((ZERO EX3)) (PUSH 0 LEX4) (: EX3 (- EX3 1)))))
      (PUSH (POP LEX5) LEX4)
      (: EX4 (- EX4 1)))
    (: LEX3 (#FAADD LEX3 (#FASHIFT LEX4 (* (FIRST #FAS) EX2))))
    (: EX2 (+ EX2 1)))))

% An image polynomial as an expression in the kernels #FAKS: EX1 is the
  power of the image variable, EX2 the sum so far, EX3 the term, LEX2 its
  exponents and LEX3 the kernels still to multiply in. %
PUTD (#FAEXPR (FUNCTION (LEX1 EX1 EX2 EX3 LEX2 LEX3)
  (: EX1 0)
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1) EX2)
    (((NOT (ZERO (FIRST LEX1)))
      (: EX3 (FIRST LEX1))
      (: LEX2 (#FADIGITS EX1))
      (: LEX3 #FAKS)
      (LOOP ((EMPTY LEX3)) (: EX3 (* EX3 (^ (POP LEX3) (POP LEX2)))))
      (: EX2 (+ EX2 EX3))))
    (POP LEX1)
    (: EX1 (+ EX1 1)))))

% All irreducible factors of LEX1 (a list with repeats, gathered in LEX2),
  content left out: the variable's own, then those of the square-free part
  (LEX3), each as often as it divides (EX1 the quotient). %
PUTD (#FAUNI (FUNCTION (LEX1 LEX2 LEX3 #FAM EX1)
  (LOOP ((NOT (ZERO (FIRST LEX1)))) (POP LEX1) (PUSH (LIST 0 1) LEX2))
  (: LEX1 (#FAPP LEX1))
  ((EMPTY (REST LEX1)) LEX2)
  (: LEX3 (#FAZ (FIRST (#FADIV LEX1 (#FAGCD LEX1 (#FADER LEX1))))))
  (LOOP
    ((EMPTY LEX3) LEX2)
    (COND
      ((: EX1 (#FADIVIDES LEX1 (FIRST LEX3))) (PUSH (FIRST LEX3) LEX2) (: LEX1 EX1))
      ((POP LEX3))))))

% The factors of the polynomial EX1 as a list of powers, their exponents
  times EX2 (1 for a numerator, -1 for a denominator), the numeric content
  first. LEX1 holds the terms as (coefficient . ((kernel . exponent) ...)),
  #FAKS the kernels with their degrees, then the kernels; LEX5 gathers the
  powers of kernels that divide every term, which are taken out first; LEX2
  is the image, LEX3 its factors, EX3 a power of the image variable; #FAB,
  #FAG and #FAS are as in #FAMAIN and #FAMV. %
PUTD (#FAPOLY (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3 LEX4 LEX5 EX3 EX4 #FAKS #FAD #FAB #FAG #FAS)
  ((NUMBER EX1) (LIST (^ EX1 EX2)))
  (: LEX2 (LISTSUM EX1))
  (LOOP
    ((EMPTY LEX2))
    (: EX1 (POP LEX2))
    (: LEX3 FALSE)
    (: LEX4 (CODIV EX1))
    (: LEX4 (COND ((PRODUCT LEX4) (REST LEX4)) ((LIST LEX4))))
    (LOOP
      ((EMPTY LEX4))
      (: EX3 (POP LEX4))
      (: EX3 (COND ((AND (POWER EX3) (INTEGER (THIRD EX3)) (POSITIVE (THIRD EX3))) (ADJOIN (SECOND EX3) (THIRD EX3))) ((ADJOIN EX3 1))))
      (((NOT (EQ (FIRST EX3) 1))
        (PUSH EX3 LEX3)
        (: EX4 (ASSOC (FIRST EX3) #FAKS))
        (COND ((NOT EX4) (PUSH (ADJOIN (FIRST EX3) (REST EX3)) #FAKS)) ((< (REST EX4) (REST EX3)) (REPLACER EX4 (REST EX3)))))))
    (PUSH (ADJOIN (COEFF EX1) LEX3) LEX1))
  (: LEX3 #FAKS)
  (LOOP
    ((EMPTY LEX3))
    (: EX4 FALSE)
    (: LEX4 LEX1)
    (LOOP
      ((EMPTY LEX4))
      (: EX3 (OR (REST (ASSOC (FIRST (FIRST LEX3)) (REST (POP LEX4)))) 0))
      (((OR (NOT EX4) (< EX3 EX4)) (: EX4 EX3))))
    (((POSITIVE EX4)
      (PUSH (^ (FIRST (FIRST LEX3)) (* EX4 EX2)) LEX5)
      (REPLACER (FIRST LEX3) (- (REST (FIRST LEX3)) EX4))
      (: LEX4 LEX1)
      (LOOP ((EMPTY LEX4)) (: EX3 (ASSOC (FIRST (FIRST LEX3)) (REST (POP LEX4)))) (REPLACER EX3 (- (REST EX3) EX4)))))
    (POP LEX3))
  (: LEX3 (#FAMAIN #FAKS LEX1))
  (: #FAKS FALSE)
  (: EX4 1)
  (LOOP ((EMPTY LEX3)) (PUSH (+ (REST (FIRST LEX3)) 1) #FAD) (: EX4 (* EX4 (FIRST #FAD))) (PUSH (FIRST (POP LEX3)) #FAKS))
  (: LEX2 FALSE)
  (LOOP ((ZERO EX4)) (PUSH 0 LEX2) (: EX4 (- EX4 1)))
  (LOOP
    ((EMPTY LEX1))
    (: EX3 0)
    (: EX4 1)
    (: LEX3 #FAKS)
    (: LEX4 #FAD)
    (LOOP
      ((EMPTY LEX3))
      (: EX1 (ASSOC (POP LEX3) (REST (FIRST LEX1))))
      (((IDENTITY EX1) (: EX3 (+ EX3 (* EX4 (REST EX1))))))
      (: EX4 (* EX4 (POP LEX4))))
    (: EX1 (NTHNODE LEX2 (+ EX3 1)))
    (REPLACEF EX1 (+ (FIRST EX1) (FIRST (POP LEX1)))))
  (: LEX2 (#FATRIM (REVERSE LEX2)))
  (: EX3 (#FACONT LEX2))
  (: LEX2 (#FAQUO LEX2 EX3))
  (: LEX3 (COND (#FAB (AND (REST #FAD) (#FAMV LEX2))) (#FAHON (#FAHEN LEX2))))
  (: #FAB FALSE)
  (((NOT LEX3)
    (: LEX3 (#FAUNI LEX2))
    (((AND (REST #FAD) LEX3) (: LEX3 (#FACOMB LEX2 LEX3))))))
  (: LEX1 (ADJOIN (^ EX3 EX2) LEX5))
  (LOOP
    ((EMPTY LEX3) (REVERSE LEX1))
    (: LEX2 (POP LEX3))
    (: EX4 1)
    (LOOP ((NOT (MEMBER LEX2 LEX3))) (: LEX3 (#FAREMOVE LEX2 LEX3)) (: EX4 (+ EX4 1)))
    (PUSH (^ (#FAEXPR LEX2) (* EX4 EX2)) LEX1))))

% LEX2 without its first element equal to LEX1. %
PUTD (#FAREMOVE (FUNCTION (LEX1 LEX2 LEX3)
  (LOOP
    ((= LEX1 (FIRST LEX2)) (REVERSE LEX3 (REST LEX2)))
    (PUSH (POP LEX2) LEX3))))

% FACTORS: numerator and denominator factored completely; the product is
  built with the flags that would multiply it out switched off. %
PUTD (FACTORS (FUNCTION (EX1 NUMNUM DENNUM DENDEN PWREXPD NUMDEN)
  (: EX1 (EXPD EX1))
  (TIMTRAP (APPEND (#FAPOLY (NUM EX1) 1) (#FAPOLY (DEN EX1) -1)))))

% A denominator for PARFRAC: factored unless every base is linear in the
  variable. %
PUTD (#FADEN (FUNCTION (EX1 LEX1 EX2)
  (: LEX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY LEX1) EX1)
    (: EX2 (PHIGH (BASE (POP LEX1)) INDET))
    ((NOT (AND EX2 (< (FIRST EX2) 2))) (FACTORS EX1)))))

% A polynomial with numeric coefficients for the integration of rational
  functions, split as (constant (base . multiplicity) ...), or FALSE when it
  is irreducible: LEX1 holds the factors of FACTORS, LEX2 the pairs, EX2
  the constant. %
PUTD (#FASPLIT (FUNCTION (EX1 LEX1 LEX2 EX2)
  (: EX1 (FACTORS EX1))
  (: LEX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (: EX2 1)
  (LOOP
    ((EMPTY LEX1))
    (COND ((NUMBER (FIRST LEX1)) (: EX2 (* EX2 (POP LEX1))))
          ((PUSH (ADJOIN (BASE (FIRST LEX1)) (EXPON (POP LEX1))) LEX2))))
  ((AND (EMPTY (REST LEX2)) (EQ (REST (FIRST LEX2)) 1)) FALSE)
  (ADJOIN EX2 LEX2)))

EVAL ((: #FASEED 1))
EVAL ((: #FAM FALSE))
EVAL ((: #FAB FALSE))
EVAL ((: #FAHON FALSE))

% The HELP entry of FACTORS (see lib/surface/help.lsp). %
PUT (HELP FACTORS ("FACTORS(EX)" "numerator and denominator in irreducible factors"
  "e.g. FACTORS(X^2 - 1); gives (-1 + X)*(1 + X)"))

STOPLOAD FALSE
