% The simplifier: symbolic arithmetic through the arithmetic traps.       %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop.       %
% Needs the number forms and shape accessors of forms.lsp.                %

% Control flags, in the order FLAGS lists them. %
EVAL ((: LNABS FALSE))
EVAL ((: TRGSQ 1))
EVAL ((: PWREXPD 6))
EVAL ((: BASEXP 30))
EVAL ((: EXPBAS 30))
EVAL ((: NUMDEN 0))
EVAL ((: DENDEN 30))
EVAL ((: DENNUM 30))
EVAL ((: NUMNUM 30))
EVAL ((: PBRCH TRUE))
EVAL ((: TRGEXPD -15))
EVAL ((: LOGEXPD 210))
EVAL ((: LOGBAS (' #E)))
EVAL ((: ZEROBASE FALSE))
EVAL ((: ZEROEXPT TRUE))
EVAL ((: #FLAGS (' (LNABS TRGSQ PWREXPD BASEXP EXPBAS NUMDEN DENDEN DENNUM NUMNUM PBRCH TRGEXPD LOGEXPD LOGBAS ZEROBASE ZEROEXPT POINT))))
% Distinguished values. #I, #E, #PI and CINF are plain indeterminates. %
EVAL ((: HALF (' (^ 2 -1))))
EVAL ((: PION2 (' (* (^ 2 -1) #PI))))
EVAL ((: PRIMES (' (2 3 5 7 11 13 17 19))))
EVAL ((: #ARB 0))
% Heads whose arguments a rule receives as one list, and the heads that %
% SIMPU maps over.                                                        %
EVAL ((: ARGLIST (' ({ [ * +))))
EVAL ((: ARGEX (' ({ [))))
EVAL ((: MAPFUN (' (== [))))
% The interpreter's polynomial entries: #PMUL multiplies out polynomials  %
% in indeterminates with integer coefficients, in canonical form (FALSE   %
% for anything else), and #POLYFORM tells such a polynomial in canonical  %
% form whose indeterminates evaluate to themselves.                        %
PUTD (#PMUL 132)
PUTD (#POLYFORM 133)

% Flag tests. A flag is read by sign and divisibility; FALSE (a flag     %
% bound off) covers nothing.                                              %
PUTD (POSMULT (FUNCTION (EX1 EX2) (AND (INTEGER EX1) (POSITIVE EX1) (ZERO (MOD EX1 EX2)))))
PUTD (NEGMULT (FUNCTION (EX1 EX2) (AND (INTEGER EX1) (NEGATIVE EX1) (ZERO (MOD EX1 EX2)))))
PUTD (#COVERS (FUNCTION (EX1 EX2) (AND (INTEGER EX1) (NOT (ZERO EX1)) (ZERO (MOD EX1 EX2)))))
PUTD (#NDK (FUNCTION (EX1) ((INTEGER EX1) 2) ((SUM EX1) 5) 3))
PUTD (NUMNUM (FUNCTION (EX1) (#COVERS NUMNUM (#NDK EX1))))
PUTD (DENDEN (FUNCTION (EX1) (#COVERS DENDEN (#NDK EX1))))
PUTD (DENNUM (FUNCTION (EX1) (#COVERS DENNUM (#NDK EX1))))
PUTD (NUMDEN (FUNCTION (EX1) (#COVERS NUMDEN (#NDK EX1))))
PUTD (BASEXP (FUNCTION (EX1) (#COVERS BASEXP (COND ((NUMBER EX1) 2) ((PRODUCT EX1) 5) (3)))))
PUTD (EXPBAS (FUNCTION (EX1) (#COVERS EXPBAS (COND ((NUMBER EX1) 2) ((SUM EX1) 5) (3)))))

% FLAGS: one line per flag with its value. %
PUTD (FLAGS (FUNCTION (LEX1)
  (: LEX1 #FLAGS)
  (LOOP
    ((EMPTY LEX1) TRUE)
    (PRINT (FIRST LEX1))
    (PRINT (' ": "))
    (PRTMATH (EVAL (FIRST LEX1)))
    (NEWLINE)
    (: LEX1 (REST LEX1)))))

% Shapes used by the rules. %
PUTD (EQUATION (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' ==)))))
PUTD (#ARRAY (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (MEMBER (FIRST EX1) (' ({ [))))))
% Numerator and denominator integers of a NUMBER. %
PUTD (#NUMN (FUNCTION (EX1) ((INTEGER EX1) EX1) ((RECIP EX1) 1) (SECOND EX1)))
PUTD (#NUMD (FUNCTION (EX1) ((INTEGER EX1) 1) ((RECIP EX1) (SECOND EX1)) (SECOND (THIRD EX1))))
% The arguments a rule receives for a keyed form. %
PUTD (#ARGS (FUNCTION (EX1) ((MEMBER (FIRST EX1) ARGLIST) (LIST (REST EX1))) (REST EX1)))
PUTD (#ARGEX (FUNCTION (EX1)
  ((MEMBER (FIRST EX1) ARGEX) (LIST (REST EX1)))
  ((EMPTY (RRREST EX1)) (REST EX1))
  (LIST (SECOND EX1) (ADJOIN (FIRST EX1) (RREST EX1)))))
% A trap's argument list with the FALSE that pairs a single argument   %
% removed.                                                              %
PUTD (#PADLESS (FUNCTION (LEX1)
  ((AND (EMPTY (RREST LEX1)) (NOT (SECOND LEX1)))
    ((FIRST LEX1) (LIST (FIRST LEX1)))
    FALSE)
  LEX1))

% Breaks of the algebra. %
PUTD (ZEROBREAK (FUNCTION (EX1 EX2) ((NOT ZEROBREAK) (THROW (' ZEROBREAK) EX1)) (BREAK EX1 EX2)))
PUTD (NONNUMERIC (FUNCTION (EX1 LEX1) (BREAK (ADJOIN EX1 LEX1) (' "Nonnumeric Argument"))))
% Arbitrary constants: (ARB n) stays; ARB and ARB0 with no argument make %
% a new one, or 1 (respectively 0) while the variable ARB is FALSE.      %
PUTD (ARB (FUNCTION (EX1)
  ((INTEGER EX1) (LIST (' ARB) EX1))
  ((NOT ARB) 1)
  (: #ARB (+ #ARB 1))
  (LIST (' ARB) #ARB)))
PUTD (ARB0 (FUNCTION (EX1) ((INTEGER EX1) (LIST (' ARB) EX1)) ((NOT ARB) 0) (ARB)))

% The traps. %
PUTD (PLSTRAP (FUNCTION (LEX1) (MKSUM (ADDLIST (#PADLESS LEX1)))))
PUTD (DIFTRAP (FUNCTION (LEX1 LEX2)
  ((AND (EMPTY (RREST LEX1)) (NOT (SECOND LEX1))) (* -1 (FIRST LEX1)))
  (: LEX2 (REST LEX1))
  (: LEX1 (LIST (FIRST LEX1)))
  (LOOP
    ((EMPTY LEX2))
    (: LEX1 (ADJOIN (- (FIRST LEX2)) LEX1))
    (: LEX2 (REST LEX2)))
  (MKSUM (ADDLIST (REVERSE LEX1)))))
% LEX1 holds the factors, EX1 the product of the leading monomials so   %
% far and EX2 the next one's merge, LEX2 the canonical factor list      %
% (TRUE when the monomials made the whole product).                     %
PUTD (TIMTRAP (FUNCTION (LEX1 LEX2 EX1 EX2)
  (: LEX1 (#PADLESS LEX1))
  % monomials multiply by a merge of their factor lists %
  (((NOT (NEGMULT EXPBAS 1))
     (: EX1 (FIRST LEX1))
     (LOOP
       ((EMPTY (REST LEX1)))
       ((NOT (: EX2 (#MONOMUL EX1 (SECOND LEX1)))))
       (: EX1 EX2)
       (: LEX1 (REST LEX1)))
     ((EMPTY (REST LEX1)) (: LEX2 TRUE))
     (: LEX1 (ADJOIN EX1 (REST LEX1)))))
  ((EQ LEX2 TRUE) EX1)
  (: LEX1 (REVERSE LEX1))
  (LOOP
    ((EMPTY LEX1) (MKPROD LEX2))
    (: LEX2 (MERGEPROD (FIRST LEX1) LEX2))
    (: LEX1 (REST LEX1)))))
% Monomials: an integer coefficient and powers of indeterminates with   %
% integer exponents. #MONOFACTS gives the factors after the coefficient %
% (TRUE for a bare integer), or FALSE for anything else.                %
PUTD (#MONOBASE (FUNCTION (EX1)
  ((NAME EX1) (NOT (EQ EX1 (' #I))))
  ((POWER EX1) (AND (NAME (SECOND EX1)) (INTEGER (THIRD EX1)) (NOT (EQ (SECOND EX1) (' #I)))))))
PUTD (#MONOFACTS (FUNCTION (EX1 LEX1)
  ((INTEGER EX1) TRUE)
  ((#MONOBASE EX1) (LIST EX1))
  ((NOT (PRODUCT EX1)) FALSE)
  (: LEX1 (COND ((INTEGER (SECOND EX1)) (RREST EX1)) ((REST EX1))))
  (: EX1 LEX1)
  (LOOP
    ((EMPTY EX1) LEX1)
    ((NOT (#MONOBASE (FIRST EX1))) FALSE)
    (: EX1 (REST EX1)))))
% EX1 and EX2 are the monomials and LEX1, LEX2 their factor lists, EX3  %
% the product of their coefficients, LEX3 the merged factors (last      %
% first; FAIL for a zero exponent that may not vanish), EX4 and EX5 the %
% bases in front and EX6 their summed exponent.                         %
PUTD (#MONOMUL (FUNCTION (EX1 EX2 LEX1 LEX2 EX3 LEX3 EX4 EX5 EX6)
  ((NOT (: LEX1 (#MONOFACTS EX1))) FALSE)
  ((NOT (: LEX2 (#MONOFACTS EX2))) FALSE)
  (: EX3 (* (COEFF EX1) (COEFF EX2)))
  ((ZERO EX3) 0)
  (((EQ LEX1 TRUE) (: LEX1 FALSE)))
  (((EQ LEX2 TRUE) (: LEX2 FALSE)))
  (LOOP
    ((EMPTY LEX1) (: LEX3 (#REVAPPEND LEX3 LEX2)))
    ((EMPTY LEX2) (: LEX3 (#REVAPPEND LEX3 LEX1)))
    (: EX4 (BASE (FIRST LEX1)))
    (: EX5 (BASE (FIRST LEX2)))
    (((EQ EX4 EX5)
       (: EX6 (+ (EXPON (POP LEX1)) (EXPON (POP LEX2))))
       (((ZERO EX6) ((NOT ZEROEXPT) (: LEX3 (' FAIL))))
        ((EQ EX6 1) (PUSH EX4 LEX3))
        (PUSH (LIST (' ^) EX4 EX6) LEX3)))
     ((ORDERED EX4 EX5) (PUSH (POP LEX1) LEX3))
     (PUSH (POP LEX2) LEX3))
    ((EQ LEX3 (' FAIL))))
  ((EQ LEX3 (' FAIL)) FALSE)
  ((EMPTY LEX3) EX3)
  ((EQ EX3 1) (MKPROD LEX3))
  (ADJOIN (' *) (ADJOIN EX3 LEX3))))
PUTD (#REVAPPEND (FUNCTION (LEX1 LEX2) (LOOP ((EMPTY LEX1) LEX2) (: LEX2 (ADJOIN (POP LEX1) LEX2)))))
PUTD (LESTRAP (FUNCTION (LEX1 EX1 EX2)
  (: EX1 (FIRST LEX1))
  (: EX2 (SECOND LEX1))
  ((NOT (AND (NUMBER EX1) (NUMBER EX2))) FALSE)
  ((NOT (< (* (#NUMN EX1) (#NUMD EX2)) (* (#NUMN EX2) (#NUMD EX1)))) FALSE)
  ((EMPTY (RREST LEX1)) TRUE)
  (APPLY (' <) (REST LEX1))))
PUTD (GRTTRAP (FUNCTION (LEX1) (LESTRAP (REVERSE LEX1))))
PUTD (QUOTRAP (FUNCTION (LEX1) (NONNUMERIC (' QUOTIENT) LEX1)))
PUTD (MODTRAP (FUNCTION (LEX1) (NONNUMERIC (' MOD) LEX1)))
PUTD (DIVTRAP (FUNCTION (LEX1) (NONNUMERIC (' DIVIDE) LEX1)))
PUTD (GCDTRAP (FUNCTION (LEX1) (ADJOIN (' GCD) LEX1)))

% Addition of two terms: the combined term, or FALSE. RATSUM adds the   %
% rationals EX1/EX2 and EX3/EX4: EX5 and EX6 are the numerator and      %
% denominator of the sum, EX7 the gcd divided out of them.              %
PUTD (RATSUM (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  (: EX5 (+ (* EX1 EX4) (* EX3 EX2)))
  (: EX6 (* EX2 EX4))
  (: EX7 (GCD EX2 EX4))
  ((EQ EX7 1) (MKRAT EX5 EX6))
  (: EX5 (QUOTIENT EX5 EX7))
  (: EX6 (QUOTIENT EX6 EX7))
  (: EX7 (GCD EX5 EX7))
  ((ZERO EX5) 0)
  (MKRAT (QUOTIENT EX5 EX7) (QUOTIENT EX6 EX7))))
PUTD (ADDTERMS (FUNCTION (EX1 EX2)
  ((INTEGER EX1)
    ((INTEGER EX2) (+ EX1 EX2))
    ((ZERO EX1) EX2)
    ((NUMBER EX2) (MKRAT (+ (#NUMN EX2) (* EX1 (#NUMD EX2))) (#NUMD EX2)))
    ((ATOM EX2) FALSE)
    (#ADDRULE EX2 EX1))
  ((INTEGER EX2)
    ((ZERO EX2) EX1)
    ((NUMBER EX1) (MKRAT (+ (#NUMN EX1) (* EX2 (#NUMD EX1))) (#NUMD EX1)))
    ((ATOM EX1) FALSE)
    (#ADDRULE EX1 EX2))
  ((AND (NUMBER EX1) (NUMBER EX2)) (RATSUM (#NUMN EX1) (#NUMD EX1) (#NUMN EX2) (#NUMD EX2)))
  ((ATOM EX1) ((ATOM EX2) FALSE) (#ADDRULE EX2 EX1))
  ((#ADDRULE EX1 EX2))
  ((ATOM EX2) FALSE)
  (#ADDRULE EX2 EX1)))
% Products and powers combine by a rule only while sums are factored. %
PUTD (#ADDRULE (FUNCTION (EX1 EX2)
  ((AND (MEMBER (FIRST EX1) (' (* ^))) (NOT (#FACTORING))) FALSE)
  (APPLY (GET (' +) (FIRST EX1)) (ADJOIN EX2 (#ARGS EX1)))))
% Like terms: combined by a rule, or by adding the coefficients of equal %
% coefficient-free parts.                                                 %
PUTD (ADDEXS (FUNCTION (EX1 EX2 #FCT)
  (: #FCT (#FACTORING))
  (#ADDEX EX1 (CODIV EX1) EX2 (CODIV EX2) (#NORULE EX1) (#NORULE EX2))))
% Whether sums are being factored (products and powers then combine by %
% the rules of the + table).                                            %
PUTD (#FACTORING (FUNCTION () (OR (NEGMULT NUMNUM 1) (NEGMULT DENNUM 1))))
% Terms with coefficient-free parts C1 and C2, told whether each has no %
% rule of the + table (#NORULE). Unequal parts combine only through a   %
% rule, so two terms without one are passed over at once; two such      %
% terms with equal parts other than 1 (numbers add by ADDTERMS) simply  %
% add their coefficients.                                                %
% EX1 and EX2 are the terms, EX3 and EX4 their coefficient-free parts C1 %
% and C2, EX5 and EX6 their #NORULE answers.                             %
PUTD (#ADDEX (FUNCTION (EX1 EX3 EX2 EX4 EX5 EX6)
  ((= EX3 EX4)
    ((AND EX5 EX6 (NOT (EQ EX3 1))) (* (+ (COEFF EX1) (COEFF EX2)) EX3))
    ((ADDTERMS EX1 EX2))
    (* (+ (COEFF EX1) (COEFF EX2)) EX3))
  ((AND EX5 EX6) FALSE)
  (ADDTERMS EX1 EX2)))
PUTD (#NORULE (FUNCTION (EX1 EX2)
  ((ATOM EX1) TRUE)
  (: EX2 (FIRST EX1))
  ((NOT (GET (' +) EX2)) TRUE)
  (AND (NOT #FCT) (OR (EQ EX2 (' *)) (EQ EX2 (' ^))))))

% ADDLIST: the terms of the canonical sum of a list of addends. Pending %
% addends form a queue (LEX1 in front, LEX2 pushed at the back, newest  %
% first); A and B (LEX3, LEX4) are the term lists being merged into R   %
% (LEX5), which holds the result so far, last term first.               %
PUTD (#POPADD (FUNCTION ()
  (((EMPTY LEX1) (: LEX1 (REVERSE LEX2)) (: LEX2 FALSE)))
  (POP LEX1)))
PUTD (#PUSHADD (FUNCTION (EX1) (PUSH EX1 LEX2)))
% LEX1 and LEX2 are the queue of pending addends, LEX3 and LEX4 the     %
% term lists A and B being merged and LEX5 the result R; EX5, EX6 and   %
% EX7 are the first terms of A, B and R, EX2, EX3 and EX4 their         %
% coefficient-free parts and EX8, EX9, EX10 their #NORULE answers, EX1  %
% a combined term.                                                      %
PUTD (ADDLIST (FUNCTION (LEX1 LEX2 LEX3 LEX4 LEX5 EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8 EX9 EX10 #FCT)
  ((EMPTY LEX1) FALSE)
  (: #FCT (#FACTORING))
  (LOOP
    (: LEX3 (LISTSUM (#POPADD)))
    (: LEX4 (COND ((AND (EMPTY LEX1) (EMPTY LEX2)) FALSE) ((LISTSUM (#POPADD)))))
    (: LEX5 FALSE)
    (LOOP
      (((EMPTY LEX3) (: LEX3 LEX4) (: LEX4 FALSE)))
      ((EMPTY LEX3))
      (((EQ (FIRST LEX3) 0) (POP LEX3))
       ((SUM (FIRST LEX3)) (#PUSHADD (POP LEX3)))
       ((AND LEX4 (EQ (FIRST LEX4) 0)) (POP LEX4))
       ((AND LEX4 (SUM (FIRST LEX4))) (#PUSHADD (POP LEX4)))
       % the coefficient-free parts of the three terms in play, and whether %
       % each has no rule, kept while the terms stay                        %
       (: EX2 (COND ((EQ (FIRST LEX3) EX5) EX2) ((: EX5 (FIRST LEX3)) (: EX8 (#NORULE EX5)) (CODIV EX5))))
       (: EX3 (COND ((EMPTY LEX4) (: EX6 FALSE)) ((EQ (FIRST LEX4) EX6) EX3) ((: EX6 (FIRST LEX4)) (: EX9 (#NORULE EX6)) (CODIV EX6))))
       ((EMPTY LEX5) (COND ((AND LEX4 (ORDERED EX3 EX2)) (PUSH (POP LEX4) LEX5)) ((PUSH (POP LEX3) LEX5))))
       (: EX4 (COND ((EQ (FIRST LEX5) EX7) EX4) ((: EX7 (FIRST LEX5)) (: EX10 (#NORULE EX7)) (CODIV EX7))))
       ((: EX1 (#ADDEX (FIRST LEX3) EX2 (FIRST LEX5) EX4 EX8 EX10)) (POP LEX3) (POP LEX5) (PUSH EX1 LEX3))
       ((AND LEX4 (: EX1 (#ADDEX (FIRST LEX4) EX3 (FIRST LEX5) EX4 EX9 EX10))) (POP LEX4) (POP LEX5) (PUSH EX1 LEX4))
       ((EMPTY LEX4)
         (COND ((ORDERED EX2 EX4) (#PUSHADD (MKSUM (REVERSE LEX5))) (: LEX5 FALSE))
               ((PUSH (POP LEX3) LEX5))))
       ((AND (ORDERED EX2 EX4) (ORDERED EX3 EX4)) (#PUSHADD (MKSUM (REVERSE LEX5))) (: LEX5 FALSE))
       ((AND (NOT (ORDERED EX2 EX4)) (OR (ORDERED EX3 EX4) (ORDERED EX2 EX3))) (PUSH (POP LEX3) LEX5))
       (PUSH (POP LEX4) LEX5)))
    ((AND (EMPTY LEX1) (EMPTY LEX2)) (REVERSE LEX5))
    (((IDENTITY LEX5) (#PUSHADD (MKSUM (REVERSE LEX5))))))))

% Multiplication. MERGEPROD merges a factor, or each factor of a        %
% product, into a canonical factor list; MERGEFACT merges one factor.   %
PUTD (MERGEPROD (FUNCTION (EX1 LEX1 LEX2)
  ((NOT (PRODUCT EX1)) (MERGEFACT EX1 LEX1))
  (: LEX2 (REVERSE (REST EX1)))
  (LOOP
    ((EMPTY LEX2) LEX1)
    (: LEX1 (MERGEFACT (FIRST LEX2) LEX1))
    (: LEX2 (REST LEX2)))))
% EX1 is the factor and LEX1 the list it joins, LEX2 the rest of the    %
% list being searched, EX2 the combined factor found, EX3 and EX4 the   %
% base and exponent of EX1.                                             %
PUTD (MERGEFACT (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4)
  ((EQ EX1 1) LEX1)
  ((EMPTY LEX1) (LIST EX1))
  % a factor that combines with one of the list %
  (: LEX2 LEX1)
  (LOOP
    ((EMPTY LEX2))
    ((: EX2 (MULTFACTS EX1 (FIRST LEX2))))
    (: LEX2 (REST LEX2)))
  ((IDENTITY EX2) (MERGEPROD EX2 (#DROP1 (FIRST LEX2) LEX1)))
  % the numeric coefficient leads, a reciprocal follows it %
  ((INTEGER EX1) (ADJOIN EX1 LEX1))
  ((RECIP EX1)
    ((INTEGER (FIRST LEX1)) (ADJOIN (FIRST LEX1) (ADJOIN EX1 (REST LEX1))))
    (ADJOIN EX1 LEX1))
  % equal bases with numeric exponents become one power %
  (: EX3 (BASE EX1))
  (: EX4 (EXPON EX1))
  (: LEX2 LEX1)
  (LOOP
    ((EMPTY LEX2))
    ((AND (NUMBER EX4) (NOT (INTEGER (FIRST LEX2))) (NUMBER (EXPON (FIRST LEX2))) (= (BASE (FIRST LEX2)) EX3))
      (: EX2 (^ EX3 (+ EX4 (EXPON (FIRST LEX2))))))
    (: LEX2 (REST LEX2)))
  ((IDENTITY LEX2) (MERGEPROD EX2 (#DROP1 (FIRST LEX2) LEX1)))
  (#PLACE EX1 EX3 EX4 LEX1)))
% The list without its element X (the first one that is X itself). %
PUTD (#DROP1 (FUNCTION (EX1 LEX1) ((EQ EX1 (FIRST LEX1)) (REST LEX1)) (ADJOIN (FIRST LEX1) (#DROP1 EX1 (REST LEX1)))))
% Places a factor by its base, or by its exponent beside an equal base. %
% EX1 is the factor with base EX3 and exponent EX4, LEX1 the list, EX2  %
% its first factor.                                                     %
PUTD (#PLACE (FUNCTION (EX1 EX3 EX4 LEX1 EX2)
  ((EMPTY LEX1) (LIST EX1))
  (: EX2 (FIRST LEX1))
  ((OR (INTEGER EX2) (RECIP EX2)) (ADJOIN EX2 (#PLACE EX1 EX3 EX4 (REST LEX1))))
  ((= (BASE EX2) EX3)
    ((ORDERED EX4 (EXPON EX2)) (ADJOIN EX1 LEX1))
    (ADJOIN EX2 (ADJOIN EX1 (REST LEX1))))
  ((ORDERED EX3 (BASE EX2)) (ADJOIN EX1 LEX1))
  (ADJOIN EX2 (#PLACE EX1 EX3 EX4 (REST LEX1)))))
% Two factors: their product as one factor, or FALSE. %
PUTD (MULTFACTS (FUNCTION (EX1 EX2)
  ((INTEGER EX1)
    ((INTEGER EX2) (* EX1 EX2))
    ((ZERO EX1) 0)
    ((EQ EX1 1) EX2)
    ((ATOM EX2) FALSE)
    (#MULTRULE EX2 EX1))
  ((INTEGER EX2)
    ((ZERO EX2) 0)
    ((EQ EX2 1) EX1)
    ((ATOM EX1) FALSE)
    (#MULTRULE EX1 EX2))
  ((ATOM EX1) ((ATOM EX2) FALSE) (#MULTRULE EX2 EX1))
  ((#MULTRULE EX1 EX2))
  ((ATOM EX2) FALSE)
  (#MULTRULE EX2 EX1)))
PUTD (#MULTRULE (FUNCTION (EX1 EX2) (APPLY (GET (' *) (FIRST EX1)) (ADJOIN EX2 (#ARGS EX1)))))

% A factor F times the power B^E. F is EX1, B EX2 and E EX3; EX4 is the %
% exponent of the combined power, or the sum a denominator multiplies   %
% into.                                                                 %
PUTD (*^ (FUNCTION (EX1 EX2 EX3 EX4)
  ((AND (INTEGER EX2) (EQ EX3 -1))
    ((INTEGER EX1) (#RECIPINT EX1 EX2))
    ((RECIP EX1) (LIST (' ^) (* EX2 (SECOND EX1)) -1))
    ((AND (POWER EX1) (EQ (SECOND EX1) EX2) (NUMBER (THIRD EX1))) (^ EX2 (+ (THIRD EX1) -1))))
  ((AND (RECIP EX1) (EQ (SECOND EX1) EX2) (NUMBER EX3)) (^ EX2 (+ EX3 -1)))
  ((= (BASE EX1) EX2)
    (: EX4 (+ (EXPON EX1) EX3))
    ((NUMBER EX4) (^ EX2 EX4))
    ((= (CODIV (EXPON EX1)) (CODIV EX3)) (^ EX2 EX4))
    ((AND (NEGMULT BASEXP 1) (BASEXP EX2)) (^ EX2 EX4))
    ((= (EXPON EX1) EX3) (^ EX2 EX4)))
  ((AND (POWER EX1) (NOT (RECIP EX1)) (= (THIRD EX1) EX3) (NEGMULT EXPBAS 1) (EXPBAS EX3))
    (^ (* (SECOND EX1) EX2) EX3))
  ((AND (SUM EX2) (EQ EX3 -1))
    ((AND (OR (RECIP EX1) (DENOM EX1)) (POSMULT DENDEN 1) (DENDEN (DEN EX1)))
      (: EX4 (* (DEN EX1) EX2))
      ((SUM EX4) (LIST (' ^) EX4 -1)))
    ((AND (NOT (RECIP EX1)) (NOT (DENOM EX1)) (POSMULT NUMDEN 1) (NUMDEN EX1))
      (: EX4 (* (^ EX1 -1) EX2))
      ((SUM EX4) (LIST (' ^) EX4 -1))))))
% An integer times the reciprocal of another, reduced by their gcd. %
PUTD (#RECIPINT (FUNCTION (EX1 EX2 EX3)
  (: EX3 (GCD EX1 EX2))
  ((EQ EX3 1) FALSE)
  (MKRAT (QUOTIENT EX1 EX3) (QUOTIENT EX2 EX3))))
% A factor times a sum: distributed when the flags cover the factor.   %
% DISTRIB multiplies with the distributing flags off; a product that a %
% rule turned into a coefficient times a sum (a product of sines made  %
% a sum, say) is multiplied out once more here, with the flags back.   %
PUTD (*+ (FUNCTION (EX1 LEX1 #REDIST)
  ((OR (RECIP EX1) (DENOM EX1))
    ((AND (POSMULT DENNUM 1) (DENNUM (DEN EX1))) (#REDISTRIB (DISTRIB EX1 LEX1))))
  ((AND (POSMULT NUMNUM 1) (NUMNUM EX1)) (#REDISTRIB (DISTRIB EX1 LEX1)))))
PUTD (#REDISTRIB (FUNCTION (EX1 LEX1 LEX2)
  ((NOT #REDIST) EX1)
  (: LEX1 (LISTSUM EX1))
  (LOOP
    ((EMPTY LEX1))
    (: LEX2 (ADJOIN (COND ((#SUMFACTOR (FIRST LEX1)) (TIMTRAP (REST (FIRST LEX1)))) ((FIRST LEX1))) LEX2))
    (: LEX1 (REST LEX1)))
  (MKSUM (ADDLIST (REVERSE LEX2)))))
% A product with a sum among its factors. %
PUTD (#SUMFACTOR (FUNCTION (EX1)
  ((NOT (PRODUCT EX1)) FALSE)
  (LOOP
    ((EMPTY (: EX1 (REST EX1))) FALSE)
    ((SUM (FIRST EX1)) TRUE))))
% DISTRIB: a factor multiplied into each term of a sum, the products   %
% added again; a sum factor multiplies term by term. Each term of the   %
% shorter sum times the longer one makes one addend (a row), so that    %
% ADDLIST merges few long runs instead of many single products. A      %
% polynomial times a polynomial is multiplied out by #PMUL.             %
% EX1 is the sum or factor and LEX1 the terms of the other sum; LEX3    %
% holds the terms of the shorter one and LEX1 those of the longer, LEX4 %
% runs over the longer, LEX5 collects a row with EX2 its latest         %
% product, and LEX2 holds the runs of rows waiting (#ROWADD).           %
PUTD (DISTRIB (FUNCTION (EX1 LEX1 NUMNUM DENNUM LEX2 LEX3 LEX4 LEX5 EX2)
  ((AND (NOT (NEGMULT EXPBAS 1)) (#PMUL EX1 (ADJOIN (' +) LEX1))))
  (: LEX3 (LISTSUM EX1))
  (((< (LENGTH LEX1) (LENGTH LEX3)) (: LEX4 LEX1) (: LEX1 LEX3) (: LEX3 LEX4)))
  (LOOP
    ((EMPTY LEX3))
    (: LEX4 LEX1)
    (: LEX5 FALSE)
    (LOOP
      ((EMPTY LEX4))
      (: EX2 (* (FIRST LEX3) (FIRST LEX4)))
      (((#SUMFACTOR EX2) (: #REDIST TRUE)))
      (: LEX5 (ADJOIN EX2 LEX5))
      (: LEX4 (REST LEX4)))
    (: LEX2 (#ROWADD (MKSUM (REVERSE LEX5)) LEX2))
    (: LEX3 (REST LEX3)))
  (#ROWSUM LEX2)))
% Rows are added as they are made, like the carries of a binary counter: %
% the runs waiting are pairs (rows . sum), newest first; a run joins the %
% run before it while that one holds as many rows, so only a few runs    %
% wait at once (all rows of the square of a long sum would not fit in    %
% memory side by side). #ROWSUM adds the runs left, oldest first.        %
PUTD (#ROWADD (FUNCTION (EX1 LEX1 EX2)
  (: EX2 1)
  (LOOP
    ((EMPTY LEX1))
    ((NOT (EQ (FIRST (FIRST LEX1)) EX2)))
    (: EX1 (MKSUM (ADDLIST (LIST (REST (FIRST LEX1)) EX1))))
    (: EX2 (+ EX2 EX2))
    (: LEX1 (REST LEX1)))
  (ADJOIN (ADJOIN EX2 EX1) LEX1)))
PUTD (#ROWSUM (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1))
    (: LEX2 (ADJOIN (REST (FIRST LEX1)) LEX2))
    (: LEX1 (REST LEX1)))
  (MKSUM (ADDLIST LEX2))))
% Equations and arrays: arithmetic on both sides, element by element.   %
% EX2 is the operation and EX1 the left operand, LEX2 the equation or   %
% array on the right (FALSE when two arrays differ in kind), LEX3 the   %
% elements of a left array, LEX1 the right elements still to do; LEX2   %
% then collects the result, head first.                                 %
PUTD (#PAIRWISE (FUNCTION (EX2 EX1 LEX2 LEX1 LEX3)
  (((#ARRAY EX1)
     ((NOT (EQ (FIRST EX1) (FIRST LEX2))) (: LEX2 FALSE))
     (: LEX3 (REST EX1))))
  ((EMPTY LEX2) FALSE)
  (: LEX1 (REST LEX2))
  (: LEX2 (LIST (FIRST LEX2)))
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (: LEX2 (ADJOIN (COND (LEX3 (APPLY EX2 (LIST (POP LEX3) (FIRST LEX1)))) ((APPLY EX2 (LIST EX1 (FIRST LEX1))))) LEX2))
    (: LEX1 (REST LEX1)))))
PUTD (*== (FUNCTION (EX1 EX2 EX3) ((EQUATION EX1) (LIST (' ==) (* (SECOND EX1) EX2) (* (THIRD EX1) EX3))) (LIST (' ==) (* EX1 EX2) (* EX1 EX3))))
PUTD (+== (FUNCTION (EX1 EX2 EX3) ((EQUATION EX1) (LIST (' ==) (+ (SECOND EX1) EX2) (+ (THIRD EX1) EX3))) (LIST (' ==) (+ EX1 EX2) (+ EX1 EX3))))
PUTD (*{ (FUNCTION (EX1 LEX1) (#PAIRWISE (' *) EX1 (ADJOIN (' {) LEX1))))
PUTD (*[ (FUNCTION (EX1 LEX1) (#PAIRWISE (' *) EX1 (ADJOIN (' [) LEX1))))
PUTD (+{ (FUNCTION (EX1 LEX1) (#PAIRWISE (' +) EX1 (ADJOIN (' {) LEX1))))
PUTD (+[ (FUNCTION (EX1 LEX1) (#PAIRWISE (' +) EX1 (ADJOIN (' [) LEX1))))
% (n+1) times n! is (n+1)!. %
PUTD (*! (FUNCTION (EX1 EX2) ((= EX1 (+ EX2 1)) (LIST (' !) EX1))))
PUTD (! (FUNCTION (EX1 EX2)
  ((AND (INTEGER EX1) (NOT (NEGATIVE EX1)))
    (: EX2 1)
    (LOOP ((ZERO EX1) EX2) (: EX2 (* EX2 EX1)) (: EX1 (- EX1 1))))
  (LIST (' !) EX1)))
% Factoring while adding; the polynomial library gives the real rules. %
PUTD (+* (FUNCTION () FALSE))
PUTD (+^ (FUNCTION () FALSE))

% Powers. %
PUTD (^ (FUNCTION (EX1 EX2)
  ((INTEGER EX2)
    ((INTEGER EX1) (#INTPOW EX1 EX2))
    ((EQ EX2 1) EX1)
    ((ZERO EX2) ((IDENTITY ZEROEXPT) 1) (LIST (' ^) EX1 0))
    ((EQ EX1 (' #I)) (#IPOW (MOD EX2 4)))
    ((ATOM EX1) (LIST (' ^) EX1 EX2))
    ((#BASERULE EX2 EX1))
    (LIST (' ^) EX1 EX2))
  ((ATOM EX1)
    ((EQ EX1 1) 1)
    ((EQ EX1 0)
      ((AND (NUMBER EX2) (NEGCOEF EX2)) (ZEROBREAK (' CINF) (' "Error: 1/0")))
      ((OR (NUMBER EX2) ZEROBASE) 0)
      (LIST (' ^) 0 EX2))
    ((ATOM EX2)
      ((AND (EQ EX1 (' #E)) (EQ EX2 (' #I)) (NEGMULT TRGEXPD 7)) (+ (COS 1) (* (' #I) (SIN 1))))
      ((#LOGPOW EX1 EX2))
      (LIST (' ^) EX1 EX2))
    ((#EXPONRULE EX1 EX2))
    ((AND (NOT (NUMBER EX2)) (#LOGPOW EX1 EX2)))
    (LIST (' ^) EX1 EX2))
  ((AND (NOT (ATOM EX2)) (#EXPONRULE EX1 EX2)))
  ((#BASERULE EX2 EX1))
  ((#LOGPOW EX1 EX2))
  (LIST (' ^) EX1 EX2)))
PUTD (#BASERULE (FUNCTION (EX1 EX2) (APPLY (GET (' BASE) (FIRST EX2)) (ADJOIN EX1 (#ARGS EX2)))))
PUTD (#EXPONRULE (FUNCTION (EX1 EX2) (APPLY (GET (' EXPON) (FIRST EX2)) (ADJOIN EX1 (#ARGS EX2)))))
% Hooks of the logarithm rules, defined by the function library. %
PUTD (#LOGPOW (FUNCTION () FALSE))
PUTD (#EXPON* (FUNCTION () FALSE))
PUTD (#IPOW (FUNCTION (EX1) ((ZERO EX1) 1) ((EQ EX1 1) (' #I)) ((EQ EX1 2) -1) (LIST (' *) -1 (' #I))))
% Integer to an integer power. %
PUTD (#INTPOW (FUNCTION (EX1 EX2 EX3)
  ((EQ EX1 1) 1)
  ((AND (ZERO EX1) (ZERO EX2)) (BREAK 1 (' "Error: 0^0")))
  ((NEGATIVE EX2)
    ((ZERO EX1) (ZEROBREAK (' CINF) (' "Error: 1/0")))
    (: EX3 (EXPT EX1 (- EX2)))
    ((EQ EX3 1) 1)
    ((EQ EX3 -1) -1)
    ((NEGATIVE EX3) (LIST (' *) -1 (LIST (' ^) (- EX3) -1)))
    (LIST (' ^) EX3 -1))
  (EXPT EX1 EX2)))
% Exponentiation by repeated squaring. EX1 is the base (squared at      %
% every step) and EX2 the exponent still to do, EX3 the product so far  %
% and EX4 the (quotient . remainder) of EX2 by 2.                       %
PUTD (EXPT (FUNCTION (EX1 EX2 EX3 EX4)
  ((ZERO EX2) 1)
  (: EX3 1)
  (LOOP
    (: EX4 (DIVIDE EX2 2))
    (((ONE (REST EX4)) (: EX3 (COND ((EQ EX3 1) EX1) ((* EX3 EX1))))))
    ((ZERO (FIRST EX4)) EX3)
    (: EX2 (FIRST EX4))
    (: EX1 (SQUARE EX1)))))
% The square of a sum: each term squared and twice each cross product. %
% The products of one term make one row, added as rows are in DISTRIB.  %
% A polynomial is squared by #PMUL while sums are not being factored    %
% and products not joined into powers of products.                      %
% EX1 is the sum, LEX1 its terms from the current one on and LEX3 the   %
% terms after it, LEX4 the row of that term's products and LEX2 the     %
% runs of rows waiting (#ROWADD).                                       %
PUTD (SQUARE (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4)
  ((NOT (SUM EX1)) (* EX1 EX1))
  ((AND (NOT (#FACTORING)) (NOT (NEGMULT EXPBAS 1)) (#PMUL EX1 EX1)))
  (: LEX1 (REST EX1))
  (LOOP
    ((EMPTY LEX1))
    (: LEX4 (LIST (* (FIRST LEX1) (FIRST LEX1))))
    (: LEX3 (REST LEX1))
    (LOOP
      ((EMPTY LEX3))
      (: LEX4 (ADJOIN (* 2 (FIRST LEX1) (FIRST LEX3)) LEX4))
      (: LEX3 (REST LEX3)))
    (: LEX2 (#ROWADD (MKSUM (REVERSE LEX4)) LEX2))
    (: LEX1 (REST LEX1)))
  (#ROWSUM LEX2)))

% BASE rules: a power of a product, of a power, of a sum, of an equation. %
PUTD (BASE* (FUNCTION (EX1 LEX1)
  ((OR (AND (INTEGER EX1) (NUMBER (ADJOIN (' *) LEX1)))
       (AND (OR (INTEGER EX1) PBRCH) (POSMULT EXPBAS 1) (EXPBAS EX1)))
    (#POWERS LEX1 EX1))))
PUTD (#POWERS (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (TIMTRAP (REVERSE LEX2)))
    (: LEX2 (ADJOIN (^ (FIRST LEX1) EX1) LEX2))
    (: LEX1 (REST LEX1)))))
PUTD (BASE^ (FUNCTION (EX1 EX2 EX3)
  ((AND (INTEGER EX2) (EQ EX3 -1)) (^ EX2 (- EX1)))
  ((OR (INTEGER EX1) PBRCH) (^ EX2 (* EX3 EX1)))))
PUTD (BASE+ (FUNCTION (EX1 LEX1)
  ((NOT (INTEGER EX1)) FALSE)
  ((AND (POSITIVE EX1) (POSMULT PWREXPD 2)) (EXPT (ADJOIN (' +) LEX1) EX1))
  ((AND (NEGATIVE EX1) (NOT (EQ EX1 -1)) (POSMULT PWREXPD 3))
    (: EX1 (EXPT (ADJOIN (' +) LEX1) (- EX1)))
    ((SUM EX1) (LIST (' ^) EX1 -1))
    (^ EX1 -1))))
PUTD (BASE== (FUNCTION (EX1 EX2 EX3) (LIST (' ==) (^ EX2 EX1) (^ EX3 EX1))))
% EXPON rules: a power whose exponent is a sum, a product, a power, an  %
% equation or an array.                                                  %
PUTD (EXPON+ (FUNCTION (EX1 LEX1 LEX2)
  ((AND (POSMULT BASEXP 1) (BASEXP EX1))
    (LOOP
      ((EMPTY LEX1) (TIMTRAP (REVERSE LEX2)))
      (: LEX2 (ADJOIN (^ EX1 (FIRST LEX1)) LEX2))
      (: LEX1 (REST LEX1))))))
PUTD (EXPON* (FUNCTION (EX1 LEX1)
  ((AND (INTEGER EX1) PBRCH (NUMBER (ADJOIN (' *) LEX1))) (ROOT EX1 (ADJOIN (' *) LEX1)))
  (#EXPON* EX1 LEX1)))
PUTD (EXPON^ (FUNCTION (EX1 EX2 EX3) ((AND (INTEGER EX1) PBRCH (INTEGER EX2) (EQ EX3 -1)) (ROOT EX1 (LIST (' ^) EX2 EX3)))))
PUTD (EXPON== (FUNCTION (EX1 EX2 EX3) (LIST (' ==) (^ EX1 EX2) (^ EX1 EX3))))
PUTD (EXPON{ (FUNCTION (EX1 LEX1) (#PAIRWISE (' ^) EX1 (ADJOIN (' {) LEX1))))
PUTD (EXPON[ (FUNCTION (EX1 LEX1) (#PAIRWISE (' ^) EX1 (ADJOIN (' [) LEX1))))

% Exact roots: B^E for an integer B and a rational E = n/d. The primes %
% of PRIMES whose power reaches d come out, then an integer root of the %
% rest; a negative B with an even d gives a power of #I.                %
% EX1 is B (then what is left of it) and EX2 is E = EX3/EX4; EX5 is the %
% root taken out, EX6 the sign or power of #I of a negative B, LEX1 the %
% primes still to try and EX7 the current one to the power d, EX8 the   %
% integer root of the rest.                                             %
PUTD (ROOT (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 LEX1 EX7 EX8)
  (: EX3 (#NUMN EX2))
  (: EX4 (#NUMD EX2))
  ((ZERO EX1) ((NEGATIVE EX3) (ZEROBREAK (' CINF) (' "Error: 1/0"))) 0)
  ((EQ EX1 1) 1)
  (: EX6 1)
  (((NEGATIVE EX1)
     (: EX1 (- EX1))
     (: EX6 (COND ((EVEN EX4) (^ (' #I) (* 2 EX2))) ((EVEN EX3) 1) (-1)))))
  (: EX5 1)
  (: LEX1 PRIMES)
  (LOOP
    ((OR (EMPTY LEX1) (EQ EX1 1)))
    (: EX7 (EXPT (FIRST LEX1) EX4))
    (LOOP
      ((NOT (ZERO (MOD EX1 EX7))))
      (: EX1 (QUOTIENT EX1 EX7))
      (: EX5 (* EX5 (FIRST LEX1))))
    (: LEX1 (REST LEX1)))
  (((NOT (EQ EX1 1))
     (: EX8 (#IROOT EX1 EX4))
     (((EQ (EXPT EX8 EX4) EX1) (: EX5 (* EX5 EX8)) (: EX1 1)))))
  ((EQ EX1 1) (* EX6 (^ EX5 EX3)))
  (* EX6 (^ EX5 EX3) (LIST (' ^) EX1 EX2))))
% The integer part of the D-th root of N > 0, by Newton's iteration.    %
% EX1 is N and EX2 is D; EX3 is the current estimate and EX4 the next.  %
PUTD (#IROOT (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 EX1)
  (LOOP
    (: EX4 (QUOTIENT (+ (* (- EX2 1) EX3) (QUOTIENT EX1 (EXPT EX3 (- EX2 1)))) EX2))
    ((NOT (< EX4 EX3)) EX3)
    (: EX3 EX4))))
PUTD (SQRT (FUNCTION (EX1 PBRCH) (: PBRCH TRUE) (^ EX1 HALF)))

% Quotients. %
PUTD (/ (FUNCTION (EX1 EX2)
  ((AND (EQ EX1 0) (EQ EX2 0)) (ZEROBREAK (ARB) (' "Error: 0/0")))
  (* EX1 (^ EX2 -1))))

% Absolute value, minimum, least common multiple. %
PUTD (ABS (FUNCTION (EX1)
  ((INTEGER EX1) ((NEGATIVE EX1) (- EX1)) EX1)
  ((NEGCOEF EX1) (ABS (* -1 EX1)))
  ((NUMBER EX1) EX1)
  (SIMPU (' ABS) EX1)))
PUTD (MIN (FUNCTION (EX1 EX2 EX3)
  ((= EX1 EX2) EX1)
  (: EX3 (- EX1 EX2))
  ((NUMBER EX3) ((NEGCOEF EX3) EX1) EX2)
  (LIST (' MIN) EX1 EX2)))
PUTD (LCM (FUNCTION (EX1 EX2)
  ((AND (INTEGER EX1) (INTEGER EX2))
    ((OR (ZERO EX1) (ZERO EX2)) 0)
    (ABS (QUOTIENT (* EX1 EX2) (GCD EX1 EX2))))
  (LIST (' LCM) EX1 EX2)))

% Simplification of a one-argument function by the head of its argument. %
% EX2 is the function and EX1 the argument; for an argument headed by a  %
% function of MAPFUN, LEX1 holds its elements still to do and LEX2 the   %
% results, last first.                                                   %
PUTD (SIMPU (FUNCTION (EX2 EX1 LEX1 LEX2)
  ((ATOM EX1) (LIST EX2 EX1))
  ((APPLY (GET EX2 (FIRST EX1)) (#ARGEX EX1)))
  ((MEMBER (FIRST EX1) MAPFUN)
    (: LEX1 (REST EX1))
    (LOOP
      ((EMPTY LEX1) (ADJOIN (FIRST EX1) (REVERSE LEX2)))
      (: LEX2 (ADJOIN (APPLY EX2 (LIST (FIRST LEX1))) LEX2))
      (: LEX1 (REST LEX1))))
  (LIST EX2 EX1)))

% Substitution and dependence. SUB(EX1, EX2, EX3) is the interpreter's:  %
% EX1 with every element and every tail = EX2 (EX1 itself included)     %
% replaced by EX3, in new list cells throughout.                         %
PUTD (SUB 125)
PUTD (EVSUB (FUNCTION (EX1 EX2 EX3) (EVAL (SUB EX1 EX2 EX3))))
% FREE(EX1, EX2) is the interpreter's: FALSE when EX1 = EX2, when EX1 is a %
% symbol whose property under EX2 is DEPENDS, or when an element of EX1    %
% is not free of EX2; otherwise TRUE.                                       %
PUTD (FREE 124)
PUTD (DEPENDS (FUNCTION LEX1 (#DEPENDS LEX1)))
PUTD (#DEPENDS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) TRUE)
    (((NOT (ATOM (FIRST LEX1)))
       (: LEX2 (REST (FIRST LEX1)))
       (LOOP
         ((EMPTY LEX2))
         (PUT (FFIRST LEX1) (FIRST LEX2) (' DEPENDS))
         (: LEX2 (REST LEX2)))))
    (: LEX1 (REST LEX1)))))

% The dispatch tables. %
EVAL ((PUT (' +) (' ==) (' +==)))
EVAL ((PUT (' +) (' {) (' +{)))
EVAL ((PUT (' +) (' [) (' +[)))
EVAL ((PUT (' +) (' ^) (' +^)))
EVAL ((PUT (' +) (' *) (' +*)))
EVAL ((PUT (' *) (' ==) (' *==)))
EVAL ((PUT (' *) (' {) (' *{)))
EVAL ((PUT (' *) (' [) (' *[)))
EVAL ((PUT (' *) (' !) (' *!)))
EVAL ((PUT (' *) (' +) (' *+)))
EVAL ((PUT (' *) (' ^) (' *^)))
EVAL ((PUT (' BASE) (' ==) (' BASE==)))
EVAL ((PUT (' BASE) (' +) (' BASE+)))
EVAL ((PUT (' BASE) (' *) (' BASE*)))
EVAL ((PUT (' BASE) (' ^) (' BASE^)))
EVAL ((PUT (' EXPON) (' ==) (' EXPON==)))
EVAL ((PUT (' EXPON) (' {) (' EXPON{)))
EVAL ((PUT (' EXPON) (' [) (' EXPON[)))
EVAL ((PUT (' EXPON) (' +) (' EXPON+)))
EVAL ((PUT (' EXPON) (' ^) (' EXPON^)))
EVAL ((PUT (' EXPON) (' *) (' EXPON*)))
STOPLOAD FALSE
