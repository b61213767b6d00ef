% Several variables for FACTORS by Hensel lifting: three or more kernels,
  none leading with a number. It takes about 3 KB of code space, more than
  the algebra workspace can spare (the list space shrinks with the code,
  and SOLDE runs out of memory on some equations), so only the lift
  workspace of tools/build_workspace.sh loads it, after factor.lsp and in
  place of SOLDE. It sets
  #FAHON, which sends those polynomials here instead of through the
  one-variable image. %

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
  last y, EX1 and EX2 the first pair; LEX3 the blocks of the last y, each
  moved in the others (LEX4 one of them, EX3 counts its coefficients),
  combined by Horner's rule. %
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

% The pairs LEX1 (place in the radices LEX2 . coefficients in x) spread
  out as a polynomial in the kernels of length EX1 in the radices LEX3, or
  FALSE when a place does not fit: LEX4 the list, LEX5 a pair and then its
  place in LEX4, LEX6 its coefficients. %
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

% The pairs LEX1 of a lifted factor read back in the kernels, made
  primitive in x (LEX5: the gcd of its coefficients in x spread out to the
  kernels) and moved back by the pairs LEX2 (stride . a): the factor when it
  divides LEX3, else FALSE (LEX5 then the quotient). LEX4 is first the
  length of the polynomial in the radices #FAHDS, then the polynomial; EX1
  counts and is then the length in the radices #FAD. %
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

EVAL ((: #FAHON TRUE))

STOPLOAD FALSE
