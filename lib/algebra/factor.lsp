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
  the products of its factors read back (#FAMAIN below); otherwise it is
  factored by evaluation and lifting in several variables (#FAHEN below),
  and where that fails the image itself is factored in one variable. Locals are EX.. and LEX..: FACTORS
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

PUTD (#FASUB (FUNCTION (LEX1 LEX2) (#FAADD LEX1 (#FASCALE LEX2 -1))))

% The polynomial times the variable to the power EX1. %
PUTD (#FASHIFT (FUNCTION (LEX1 EX1)
  (LOOP ((OR (EMPTY LEX1) (ZERO EX1)) LEX1) (PUSH 0 LEX1) (: EX1 (- EX1 1)))))

PUTD (#FAMUL (FUNCTION (LEX1 LEX2 LEX3)
  (: LEX1 (REVERSE LEX1))
  (LOOP
    ((EMPTY LEX1) LEX3)
    (: LEX3 (#FAADD (#FASHIFT LEX3 1) (#FASCALE LEX2 (POP LEX1)))))))

% Exact division of every coefficient by EX1. %
PUTD (#FAQUO (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (#FATRIM LEX2))
    (PUSH (QUOTIENT (POP LEX1) EX1) LEX2))))

% Division: (quotient . remainder), or FALSE over the integers when a
  quotient coefficient is no integer; modulo #FAM the divisor's leading
  coefficient EX3 must be a unit. EX1 is the degree of the next quotient
  term, EX2 that term. %
PUTD (#FADIV (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 EX3)
  (: EX3 (#FALC LEX2))
  (LOOP
    ((NEGATIVE (: EX1 (- (LENGTH LEX1) (LENGTH LEX2)))) (ADJOIN LEX3 LEX1))
    (: EX2 (#FALC LEX1))
    (: EX2 (COND (#FAM (MOD (* EX2 (#FAINV EX3)) #FAM)) ((ZERO (MOD EX2 EX3)) (QUOTIENT EX2 EX3))))
    ((NOT EX2) FALSE)
    (: LEX3 (#FAADD LEX3 (#FASHIFT (LIST EX2) EX1)))
    (: LEX1 (#FAADD LEX1 (#FASHIFT (#FASCALE LEX2 (- EX2)) EX1))))))

PUTD (#FAREM (FUNCTION (LEX1 LEX2) ((EMPTY LEX2) LEX1) (REST (#FADIV LEX1 LEX2))))

% The inverse of EX1 modulo #FAM by the extended Euclidean algorithm: EX3
  and EX4 are the cofactors of EX1 for the remainders EX1 and EX2. %
PUTD (#FAINV (FUNCTION (EX1 EX2 EX3 EX4 LEX1)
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

% The irreducible factors of a square-free primitive LEX1 with a positive
  leading coefficient. Of the first three primes p above 100 that keep it
  square-free and its degree, the one with the fewest factors modulo p
  wins (LEX2: the factor count, p and the distinct-degree factors); the
  factors are lifted to p^k above twice the bound EX2 on the coefficients
  of a factor times the leading coefficient, then recombined. EX1 is the
  prime being tried, EX3 the count of good ones, LEX3 LEX1 modulo it. %
PUTD (#FAZ (FUNCTION (LEX1 #FAD #FAM EX1 EX2 EX3 LEX2 LEX3 LEX4)
  ((EMPTY (RREST LEX1)) (LIST LEX1))
  (: EX1 99)
  (: EX3 0)
  (LOOP
    ((EQ EX3 3))
    (: #FAM (: EX1 (#FAPRIME EX1)))
    (((AND (NOT (ZERO (MOD (#FALC LEX1) EX1))) (EMPTY (REST (#FAGCD (: LEX3 (#FAPP (#FASCALE LEX1 1))) (#FADER LEX3)))))
      (: EX3 (+ EX3 1))
      (: LEX3 (#FADDF LEX3))
      (: EX2 0)
      (: LEX4 LEX3)
      (LOOP ((EMPTY LEX4)) (: EX2 (+ EX2 (QUOTIENT (- (LENGTH (FIRST (FIRST LEX4))) 1) (REST (POP LEX4))))))
      ((EQ EX2 1) (: LEX2 FALSE) (: EX3 3))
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

% Linear lifting of LEX1 = LC*G1*...*Gr (LEX2, monic) from modulo the prime
  #FAM to modulo EX1, a power of it: G1 and H = LC*G2*...*Gr are lifted
  together, then H's factors the same way. EX2 is the prime, EX3 the power
  reached, LEX3 and LEX4 the pair G and H, LEX5 their cofactors (S . T),
  LEX6 the lifted factors, LEX7 the error (LEX1 - G*H)/EX3 modulo p and
  LEX8 the division of T*LEX7 by G, which gives the corrections. %
PUTD (#FALIFT (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 LEX3 LEX4 LEX5 LEX6 LEX7 LEX8)
  (: EX2 #FAM)
  (LOOP
    ((EMPTY (REST LEX2)) (: #FAM EX1) (REVERSE LEX6 (LIST (#FAPP (#FASCALE LEX1 1)))))
    (: LEX3 (POP LEX2))
    (: LEX4 (LIST (#FAN (#FALC LEX1))))
    (: LEX5 LEX2)
    (LOOP ((EMPTY LEX5)) (: LEX4 (#FAMUL LEX4 (POP LEX5))))
    (: LEX5 (#FAEXT LEX3 LEX4))
    (: EX3 EX2)
    (LOOP
      ((EQ EX3 EX1))
      (: #FAM FALSE)
      (: LEX7 (#FAQUO (#FASUB LEX1 (#FAMUL LEX3 LEX4)) EX3))
      (: #FAM EX2)
      (: LEX7 (#FASCALE LEX7 1))
      (: LEX8 (#FADIV (#FAMUL (REST LEX5) LEX7) LEX3))
      (: LEX7 (#FAADD (#FAMUL (FIRST LEX5) LEX7) (#FAMUL (FIRST LEX8) LEX4)))
      (: #FAM FALSE)
      (: LEX3 (#FAADD LEX3 (#FASCALE (REST LEX8) EX3)))
      (: LEX4 (#FAADD LEX4 (#FASCALE LEX7 EX3)))
      (: #FAM EX2)
      (: EX3 (* EX3 EX2)))
    (PUSH LEX3 LEX6)
    (: #FAM EX1)
    (: LEX1 (#FASCALE LEX4 1))
    (: #FAM EX2))))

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
  TRUE). Otherwise #FAB stays FALSE and the pair of highest degree goes
  last, so that its kernel comes first in #FAKS: the main kernel of the
  lifting (#FAHEN). LEX1 holds the pairs (kernel . degree), LEX2 the terms,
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
  ((AND #FAG (< 2 EX2)) (APPEND (#FAREMOVE EX3 LEX1) (LIST EX3)))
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

% Several variables, none leading with a number, by Hensel lifting. The
  main kernel x is the first of #FAKS (it has the highest degree). The
  other kernels y are moved to a point a (y becomes y + a) where F keeps its
  degree in x and the image at y = 0 is square-free; the image is factored
  in one variable, and its factors, made monic, are lifted modulo a prime
  power one total degree in y at a time against F divided by its leading
  coefficient L in x, as power series in y. L times a lifted factor, read
  back and made primitive in x, is a factor of F when it divides F. On the
  way a polynomial is a list of layers, one for each total degree in y, and
  a layer a list of pairs (J . coefficient polynomial in x), where J packs
  the exponents of y to the base #FAHB (#FAHBS: that base for each y). %

% The factors of the primitive image LEX1 with at least three kernels, or
  FALSE. Its square-free part in x is read from the gcd LEX2 with the
  derivative in x (LEX2 at first) of LEX1 at y + a (LEX3; a is 0 and then
  drawn afresh until LEX3 has a constant term and the gcd passes the degree
  test, five times at most; EX1 counts, LEX5 holds the pairs (stride . a)).
  LEX4 is
  that part and then the quotients and the factors, EX2 counts; #FAHST holds
  the strides of the y from the last. What is left free of x goes through
  the one-variable image. %
PUTD (#FAHEN (FUNCTION (LEX1 LEX2 LEX3 EX1 LEX4 EX2 LEX5 #FAF #FAHST)
  (: EX1 (FIRST #FAD))
  (: LEX4 (REST #FAD))
  (LOOP ((EMPTY LEX4)) (PUSH EX1 #FAHST) (: EX1 (* EX1 (POP LEX4))))
  (: EX1 0)
  (LOOP
    ((EQ EX1 5) (: LEX4 FALSE))
    (: EX1 (+ EX1 1))
    (: LEX3 (#FAHSH LEX1 (: LEX5 (#FAHAT EX1))))
    (: EX2 0)
    (: LEX4 LEX3)
    (: LEX2 FALSE)
    (LOOP ((EMPTY LEX4)) (PUSH (* (MOD EX2 (FIRST #FAD)) (POP LEX4)) LEX2) (: EX2 (+ EX2 1)))
    (: #FAF LEX3)
    ((AND (NOT (ZERO (FIRST LEX3))) (: LEX2 (#FAHGCD LEX3 (REST (#FATRIM LEX2)))) (: LEX4 (#FADIVIDES LEX3 LEX2)) (#FADEGOK LEX2 LEX4))))
  ((NOT LEX4) FALSE)
  ((NOT (: LEX2 (#FAHFAC (#FAHSH LEX4 (#FAHNEG LEX5))))) FALSE)
  (: LEX4 FALSE)
  (LOOP
    ((EMPTY LEX2))
    (: #FAF LEX1)
    (COND
      ((AND (: LEX3 (#FADIVIDES LEX1 (FIRST LEX2))) (#FADEGOK (FIRST LEX2) LEX3)) (PUSH (FIRST LEX2) LEX4) (: LEX1 LEX3))
      ((POP LEX2))))
  ((EMPTY (REST LEX1)) LEX4)
  (APPEND (#FACOMB LEX1 (#FAUNI LEX1)) LEX4)))

% The gcd of LEX1 and LEX2 over the integers read from the integer gcd of
  their values at EX1 (squared after each miss, EX2 counts), or FALSE after
  four misses; LEX3 is the candidate. %
PUTD (#FAHGCD (FUNCTION (LEX1 LEX2 EX1 EX2 LEX3)
  (: EX1 (+ (* 2 (#FAMAX LEX1) (#FAMAX LEX2)) 29))
  (: EX2 0)
  (LOOP
    ((EQ EX2 4) FALSE)
    (: LEX3 (#FAPP (#FADIGS (GCD (#FAVAL LEX1 EX1) (#FAVAL LEX2 EX1)) EX1)))
    ((AND (#FADIVIDES LEX1 LEX3) (#FADIVIDES LEX2 LEX3)) LEX3)
    (: EX1 (* EX1 EX1))
    (: EX2 (+ EX2 1)))))

% The pairs LEX1 (stride . a) as (stride . -a), gathered in LEX2. %
PUTD (#FAHNEG (FUNCTION (LEX1 LEX2)
  (LOOP ((EMPTY LEX1) (REVERSE LEX2)) (PUSH (ADJOIN (FIRST (FIRST LEX1)) (- (REST (POP LEX1)))) LEX2))))

% The pairs (stride . a) of the y from the last, each a drawn from
  1 - EX1 to EX1 - 1: LEX1 runs through the strides, LEX2 gathers. %
PUTD (#FAHAT (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 #FAHST)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (: #FASEED (MOD (+ (* #FASEED 1103515245) 12345) 2147483648))
    (PUSH (ADJOIN (POP LEX1) (- (MOD (QUOTIENT #FASEED 65536) (- (* 2 EX1) 1)) EX1 -1)) LEX2))))

% The irreducible factors of the square-free LEX1, or FALSE after six
  points: EX1 counts them, LEX2 holds the pairs (stride of y . a), LEX3 the
  layers of LEX1 at y + a, LEX4 its image in x and then the factors; EX2
  runs through the radices, EX3 is the degree sum of the y. %
PUTD (#FAHFAC (FUNCTION (LEX1 EX1 LEX2 LEX3 LEX4 EX2 EX3 #FAHB #FAHBS #FAHDS #FAHX)
  (: #FAHX (#FAHXD LEX1))
  (: EX3 0)
  (: LEX4 (REST #FAD))
  (LOOP ((EMPTY LEX4)) (: EX2 (POP LEX4)) (: EX3 (+ EX3 EX2 -1)) (PUSH (- (* 2 EX2) 1) #FAHDS))
  (: #FAHDS (REVERSE #FAHDS))
  (: #FAHB (+ (* 2 EX3) 1))
  (: LEX4 #FAHST)
  (LOOP ((EMPTY LEX4)) (PUSH #FAHB #FAHBS) (POP LEX4))
  (: EX1 0)
  (LOOP
    ((EQ EX1 6) FALSE)
    (: EX1 (+ EX1 1))
    (: LEX2 (#FAHAT EX1))
    (: LEX3 (#FAHLAY (#FAHSH LEX1 LEX2)))
    (: LEX4 (REST (FIRST (FIRST LEX3))))
    (: LEX4 (AND (EQ (LENGTH LEX4) #FAHX) (EMPTY (REST (#FAGCD LEX4 (#FADER LEX4)))) (#FAUNI LEX4)))
    ((AND LEX4 (EMPTY (REST LEX4))) (LIST LEX1))
    ((AND LEX4 (: LEX4 (#FAHLIFT LEX1 LEX3 LEX4 LEX2))) LEX4))))

% LEX1 with each y moved by a: LEX2 holds the pairs (stride . a) from the
  last y; LEX3 the blocks of the last y, each moved in the others (LEX4 one
  of them, EX3 counts its coefficients), combined by Horner's rule. %
PUTD (#FAHSH (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 LEX3 LEX4)
  ((EMPTY LEX2) LEX1)
  (: EX1 (FIRST (FIRST LEX2)))
  (: EX2 (REST (POP LEX2)))
  (LOOP
    ((EMPTY LEX1))
    (: LEX4 FALSE)
    (: EX3 EX1)
    (LOOP ((ZERO EX3)) (PUSH (OR (POP LEX1) 0) LEX4) (: EX3 (- EX3 1)))
    (PUSH (#FAHSH (#FATRIM LEX4) LEX2) LEX3))
  (LOOP ((EMPTY LEX3) LEX1) (: LEX1 (#FAADD (#FAADD (#FASHIFT LEX1 EX1) (#FASCALE LEX1 EX2)) (POP LEX3))))))

% The place EX1 in the mixed radices LEX1 read in the radices LEX2, or
  FALSE when a digit does not fit: EX2 the place, EX3 the weight of the
  next digit, EX4 the digit. %
PUTD (#FAHRX (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4)
  (: EX3 1)
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1) EX2)
    (: EX4 (MOD EX1 (FIRST LEX1)))
    (: EX1 (QUOTIENT EX1 (POP LEX1)))
    ((NOT (< EX4 (FIRST LEX2))) FALSE)
    (: EX2 (+ EX2 (* EX3 EX4)))
    (: EX3 (* EX3 (POP LEX2))))))

% The total degree in y of the place EX1 to the base #FAHB. %
PUTD (#FAHTD (FUNCTION (EX1 EX2)
  (: EX2 0)
  (LOOP ((ZERO EX1) EX2) (: EX2 (+ EX2 (MOD EX1 #FAHB))) (: EX1 (QUOTIENT EX1 #FAHB)))))

% A polynomial in the kernels as pairs (place of the y part . coefficient
  in x): EX1 the place, EX2 counts, LEX2 the coefficient, LEX3 the pairs. %
PUTD (#FAHPAIRS (FUNCTION (LEX1 EX1 EX2 LEX2 LEX3)
  (: EX1 0)
  (LOOP
    ((EMPTY LEX1) LEX3)
    (: LEX2 FALSE)
    (: EX2 (FIRST #FAD))
    (LOOP ((ZERO EX2)) (PUSH (OR (POP LEX1) 0) LEX2) (: EX2 (- EX2 1)))
    (((: LEX2 (#FATRIM LEX2)) (PUSH (ADJOIN EX1 LEX2) LEX3)))
    (: EX1 (+ EX1 1)))))

% The degree in x of a polynomial in the kernels, plus one: EX1, LEX2 its
  pairs, EX2 the length of one coefficient. %
PUTD (#FAHXD (FUNCTION (LEX1 EX1 LEX2 EX2)
  (: EX1 0)
  (: LEX2 (#FAHPAIRS LEX1))
  (LOOP ((EMPTY LEX2) EX1) (: EX2 (LENGTH (REST (POP LEX2)))) (((< EX1 EX2) (: EX1 EX2))))))

% The layers of a polynomial in the kernels: LEX2, LEX3 a pair, EX1 its
  place to the base #FAHB, LEX4 its layer. %
PUTD (#FAHLAY (FUNCTION (LEX1 LEX2 LEX3 EX1 LEX4)
  (: LEX1 (#FAHPAIRS LEX1))
  (: LEX2 (#FAZEROS #FAHB))
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: LEX3 (POP LEX1))
    (: EX1 (#FAHRX (FIRST LEX3) (REST #FAD) #FAHBS))
    (: LEX4 (NTHNODE LEX2 (+ (#FAHTD EX1) 1)))
    (REPLACEF LEX4 (ADJOIN (ADJOIN EX1 (REST LEX3)) (FIRST LEX4))))))

% Pairs (place LEX2 . coefficients) spread out as a polynomial in the
  kernels of length EX1 in the radices LEX3, or FALSE: LEX4 the list,
  LEX5 a pair and then its place in LEX4, LEX6 its coefficients. %
PUTD (#FAHFLAT (FUNCTION (LEX1 LEX2 LEX3 EX1 LEX4 LEX5 LEX6)
  (LOOP ((ZERO EX1)) (PUSH 0 LEX4) (: EX1 (- EX1 1)))
  (LOOP
    ((EMPTY LEX1) (#FATRIM (REVERSE LEX4)))
    (: LEX5 (POP LEX1))
    (: LEX6 (REST LEX5))
    ((NOT (: LEX5 (COND (LEX6 (#FAHRX (FIRST LEX5) LEX2 LEX3)) (0)))) FALSE)
    (: LEX5 (NTHNODE LEX4 (+ (* LEX5 (FIRST #FAD)) 1)))
    (LOOP ((EMPTY LEX6)) (REPLACEF LEX5 (+ (FIRST LEX5) (POP LEX6))) (: LEX5 (REST LEX5))))))

% Layer EX1 of the product of the layered LEX1 and LEX2: LEX3 a layer of
  LEX1, LEX4 the matching one of LEX2, LEX5 the product, LEX6 a place and
  then its pair. %
PUTD (#FAHLM (FUNCTION (LEX1 LEX2 EX1 LEX3 LEX4 LEX5 LEX6)
  (LOOP
    ((OR (EMPTY LEX1) (NEGATIVE EX1)) LEX5)
    (: LEX3 (POP LEX1))
    (LOOP
      ((EMPTY LEX3))
      (: LEX4 (FIRST (NTHNODE LEX2 (+ EX1 1))))
      (LOOP
        ((EMPTY LEX4))
        (: LEX6 (+ (FIRST (FIRST LEX3)) (FIRST (FIRST LEX4))))
        (: LEX6 (OR (ASSOC LEX6 LEX5) LEX6))
        (((NUMBER LEX6) (PUSH (: LEX6 (ADJOIN LEX6 FALSE)) LEX5)))
        (REPLACER LEX6 (#FAADD (REST LEX6) (#FAMUL (REST (FIRST LEX3)) (REST (POP LEX4))))))
      (POP LEX3))
    (: EX1 (- EX1 1)))))

% Layer EX1 of the product of the lifted factors #FAHU; that of each
  partial product from the first two on to the last but one is set in
  place in #FAHP. LEX1 is the partial product before, LEX2 and LEX3 run
  through the lists, LEX4 is the layer. %
PUTD (#FAHPK (FUNCTION (EX1 #FAM LEX1 LEX2 LEX3 LEX4)
  (: LEX1 (FIRST #FAHU))
  (: LEX2 (REST #FAHU))
  (: LEX3 #FAHP)
  (LOOP
    (: LEX4 (#FAHLM LEX1 (POP LEX2) EX1))
    ((EMPTY LEX2) LEX4)
    (REPLACEF (NTHNODE (FIRST LEX3) (+ EX1 1)) LEX4)
    (: LEX1 (POP LEX3)))))

% The corrections in layer EX2 at the place EX1 for the error LEX1 (divided
  by L^(r - 1) at 0): for each pair (factor . inverse of its cofactor) in
  #FAHMS (LEX2), the error times the inverse modulo the factor (LEX4) is
  added to the lifted factor (LEX3; LEX5 its layer). FALSE when a
  coefficient passes the bound #FAHBD: the image had a factor too many. %
PUTD (#FAHCOR (FUNCTION (EX1 LEX1 EX2 LEX2 LEX3 LEX4 LEX5)
  (: LEX2 #FAHMS)
  (: LEX3 #FAHU)
  (LOOP
    ((EMPTY LEX2) TRUE)
    (: LEX4 (#FASYM (#FAREM (#FAMUL (REST (FIRST LEX2)) LEX1) (FIRST (POP LEX2)))))
    ((< #FAHBD (#FAMAX LEX4)) FALSE)
    (: LEX5 (NTHNODE (POP LEX3) (+ EX2 1)))
    (((IDENTITY LEX4) (REPLACEF LEX5 (ADJOIN (ADJOIN EX1 LEX4) (FIRST LEX5))))))))

% The factors of LEX1 (square-free) from the layers LEX2 of LEX1 at y + a
  (LEX4 the pairs (stride . a)) and the factors LEX3 of its image, or FALSE.
  Each lifted factor has the leading coefficient L (#FAHL) and their product
  is L^(r - 1) (LEX6) times LEX1 at y + a, so that they are polynomials with
  integer coefficients. EX1 is the degree to lift to (-1 once a correction
  passes the bound #FAHBD on twice the coefficients of L times a factor),
  EX2 the prime, EX3 the coefficient sum of LEX1 at y + a, #FAM the prime
  power above the bound squared, EX4 the layer, EX5 the inverse of
  L^(r - 1) at 0; LEX5 the
  monic factors, LEX7 to LEX9 are working lists. #FAHMS holds the pairs
  (monic factor . inverse of its cofactor), #FAHU the lifted factors, #FAHP
  the partial products. %
PUTD (#FAHLIFT (FUNCTION (LEX1 LEX2 LEX3 LEX4 EX1 EX2 EX3 EX4 EX5 LEX5 LEX6 LEX7 LEX8 LEX9 #FAM #FAHL #FAHU #FAHP #FAHMS #FAHBD)
  (: LEX7 LEX2)
  (: EX3 0)
  (LOOP
    ((EMPTY LEX7))
    (: LEX8 (POP LEX7))
    (: LEX5 FALSE)
    (LOOP
      ((EMPTY LEX8))
      (: LEX9 (POP LEX8))
      (((EQ (LENGTH (REST LEX9)) #FAHX) (PUSH (ADJOIN (FIRST LEX9) (LIST (#FALC (REST LEX9)))) LEX5)))
      (: LEX9 (REST LEX9))
      (LOOP ((EMPTY LEX9)) (: EX3 (+ EX3 (ABS (POP LEX9))))))
    (PUSH LEX5 #FAHL))
  (: #FAHL (REVERSE #FAHL))
  (: EX1 (+ (#FAHTOP LEX2) (#FAHTOP #FAHL)))
  (: #FAHBD (* 2 EX3 EX3 (#FAIPOW 2 (+ (* 2 (FIRST #FAD)) #FAHB -3))))
  (: LEX8 (REST (FIRST (FIRST LEX2))))
  (: EX2 99)
  (LOOP
    (: #FAM (: EX2 (#FAPRIME EX2)))
    ((AND (NOT (ZERO (MOD (#FALC LEX8) EX2))) (EMPTY (REST (#FAGCD (: LEX7 (#FAPP (#FASCALE LEX8 1))) (#FADER LEX7)))))))
  (LOOP ((< (* #FAHBD #FAHBD) #FAM)) (: #FAM (* #FAM EX2)))
  (: LEX6 #FAHL)
  (: LEX7 (RREST LEX3))
  (LOOP ((EMPTY LEX7)) (: LEX6 (#FAHTIMES #FAHL LEX6 EX1)) (POP LEX7))
  (: EX5 (#FAINV (#FAIPOW (#FALC LEX8) (LENGTH (REST LEX3)) #FAM)))
  (LOOP ((EMPTY LEX3)) (PUSH (#FAPP (#FASCALE (POP LEX3) 1)) LEX5))
  (: LEX7 LEX5)
  (LOOP
    ((EMPTY LEX7))
    (: LEX3 (LIST 1))
    (: LEX8 LEX5)
    (LOOP ((EMPTY LEX8)) (((NOT (EQ (FIRST LEX8) (FIRST LEX7))) (: LEX3 (#FAMUL LEX3 (FIRST LEX8))))) (POP LEX8))
    (: EX4 #FAM)
    (: #FAM EX2)
    (: LEX8 (#FASCALE (FIRST LEX7) 1))
    (: LEX8 (FIRST (#FAEXT (#FAREM (#FASCALE LEX3 1) LEX8) LEX8)))
    (: #FAM EX4)
    (LOOP
      (: LEX9 (#FAREM (#FAMUL LEX8 (#FASUB (LIST 2) (#FAMUL LEX3 LEX8))) (FIRST LEX7)))
      ((= LEX9 LEX8))
      (: LEX8 LEX9))
    (PUSH (ADJOIN (FIRST LEX7) LEX8) #FAHMS)
    (PUSH (#FAHIMP (POP LEX7) EX1) #FAHU)
    (PUSH (#FAZEROS (+ EX1 1)) #FAHP))
  (#FAHPK 0)
  (: EX4 0)
  (LOOP
    ((NOT (< EX4 EX1)))
    (: EX4 (+ EX4 1))
    (: LEX7 (#FAHPK EX4))
    (: LEX8 (#FAHLM LEX6 LEX2 EX4))
    (LOOP
      ((EMPTY LEX7))
      (: LEX9 (ASSOC (FIRST (FIRST LEX7)) LEX8))
      (((NOT LEX9) (PUSH (: LEX9 (ADJOIN (FIRST (FIRST LEX7)) FALSE)) LEX8)))
      (REPLACER LEX9 (#FASUB (REST LEX9) (REST (POP LEX7)))))
    (LOOP ((EMPTY LEX8)) (: LEX9 (POP LEX8)) ((AND (REST LEX9) (NOT (#FAHCOR (FIRST LEX9) (#FASCALE (REST LEX9) EX5) EX4))) (: EX1 -1)))
    (#FAHPK EX4))
  ((NEGATIVE EX1) FALSE)
  (: EX2 (FIRST #FAD))
  (: LEX3 #FAHDS)
  (LOOP ((EMPTY LEX3)) (: EX2 (* EX2 (POP LEX3))))
  (: LEX5 #FAHU)
  (LOOP
    ((EMPTY LEX5) LEX3)
    (: LEX7 FALSE)
    (: LEX8 (POP LEX5))
    (LOOP ((EMPTY LEX8)) (: LEX7 (APPEND (POP LEX8) LEX7)))
    ((NOT (: LEX7 (#FAHPP LEX7 LEX4 LEX1 EX2))) FALSE)
    (PUSH LEX7 LEX3))))

% The layers of a lifted factor at the start: the monic LEX1 times L at 0,
  and in the layers 1 to EX1 L's own at the power of x of the leading term.
  LEX2 runs through L's layers, LEX3 is one, LEX4 the new one, LEX5 gathers. %
PUTD (#FAHIMP (FUNCTION (LEX1 EX1 LEX2 LEX3 LEX4 LEX5)
  (: LEX2 (REST #FAHL))
  (PUSH (LIST (ADJOIN 0 (#FASYM (#FASCALE LEX1 (#FALC (REST (FIRST (FIRST #FAHL)))))))) LEX5)
  (LOOP
    ((ZERO EX1) (REVERSE LEX5))
    (: LEX3 (POP LEX2))
    (: LEX4 FALSE)
    (LOOP ((EMPTY LEX3)) (PUSH (ADJOIN (FIRST (FIRST LEX3)) (#FASHIFT (REST (POP LEX3)) (- (LENGTH LEX1) 1))) LEX4))
    (PUSH LEX4 LEX5)
    (: EX1 (- EX1 1)))))

% The layers 0 to EX1 of the product of the layered LEX1 and LEX2 over the
  integers; EX2 is the layer, LEX3 gathers. %
PUTD (#FAHTIMES (FUNCTION (LEX1 LEX2 EX1 #FAM EX2 LEX3)
  (: EX2 0)
  (LOOP ((< EX1 EX2) (REVERSE LEX3)) (PUSH (#FAHLM LEX1 LEX2 EX2) LEX3) (: EX2 (+ EX2 1)))))

% The place after the last layer of LEX1 that is not empty, less one. %
PUTD (#FAHTOP (FUNCTION (LEX1 EX1 EX2)
  (: EX1 0)
  (: EX2 0)
  (LOOP ((EMPTY LEX1) EX2) (((POP LEX1) (: EX2 EX1))) (: EX1 (+ EX1 1)))))

% The pairs LEX1 of L times a lifted factor read back in the kernels, made
  primitive in x and moved back by the pairs LEX2 (stride . a): the factor
  when it divides LEX3, else FALSE. LEX4 is the polynomial of length LEX4,
  LEX5 the gcd of its rows spread out, then the pairs moved back, EX1 the
  length of the polynomial in the kernels and then a count. %
PUTD (#FAHPP (FUNCTION (LEX1 LEX2 LEX3 LEX4 LEX5 EX1 #FAF #FAM)
  ((NOT (: LEX4 (#FAHFLAT LEX1 #FAHBS #FAHDS LEX4))) FALSE)
  (: LEX1 (#FAHROWS LEX4))
  (: LEX1 (#FATC LEX1))
  (LOOP ((EMPTY LEX1)) (PUSH (POP LEX1) LEX5) (: EX1 (FIRST #FAD)) (LOOP ((EQ EX1 1)) (PUSH 0 LEX5) (: EX1 (- EX1 1))))
  (: EX1 1)
  (: LEX1 #FAD)
  (LOOP ((EMPTY LEX1)) (: EX1 (* EX1 (POP LEX1))))
  ((NOT (AND (: LEX4 (#FADIVIDES LEX4 (#FATRIM LEX5))) (: LEX4 (#FAHFLAT (#FAHPAIRS LEX4) #FAHDS (REST #FAD) EX1)))) FALSE)
  (: LEX4 (#FAPP (#FAHSH LEX4 (#FAHNEG LEX2))))
  (: #FAF LEX3)
  ((AND (: LEX5 (#FADIVIDES LEX3 LEX4)) (#FADEGOK LEX4 LEX5)) LEX4)
  FALSE))

% The coefficients in x of a polynomial in the kernels: EX1 the power,
  LEX2 the rows, LEX3 runs through the list, LEX4 gathers a row. %
PUTD (#FAHROWS (FUNCTION (LEX1 EX1 LEX2 LEX3 LEX4)
  (: EX1 0)
  (LOOP
    ((EQ EX1 (FIRST #FAD)) LEX2)
    (: LEX3 (NTHNODE LEX1 (+ EX1 1)))
    (: LEX4 FALSE)
    (LOOP ((EMPTY LEX3)) (PUSH (FIRST LEX3) LEX4) (: LEX3 (NTHNODE LEX3 (+ (FIRST #FAD) 1))))
    (PUSH (#FATRIM LEX4) LEX2)
    (: EX1 (+ EX1 1)))))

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
  (: LEX3 (COND (#FAB (AND (REST #FAD) (#FAMV LEX2))) ((#FAHEN LEX2))))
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

PUT (HELP FACTORS ("FACTORS(EX)" "numerator and denominator as products of irreducible factors"
  "FACTORS(X^2 - 1) gives (-1 + X)*(1 + X); any number of variables, with"
  "rational coefficients; another kernel such as SIN(X) counts as a variable."))

STOPLOAD FALSE
