% Integrals: INT, its front end INT0 (the INTGTD switch), INT1, INT2,   %
% INT3, the derivative-divides search DRVDIV and the rule tables INT,    %
% INTPWR, INTMONTMS, INTPWRTMS and INTEXPTMS.                            %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop.       %
% Needs the derivatives (dif.lsp) and the polynomial tools (poly.lsp).    %
% The variable of integration is INDET. A rule answers FALSE when it      %
% does not apply; an integral no rule can do stays as the form            %
% (INT f v), so that an answer is never wrong, only unfinished. The       %
% constant factors taken out of an integrand gather in #INTC, the         %
% integrand they leave in #INTF, both bound by INT1.                      %

% INT(f, v): INT0, and when that leaves an integral of a function of SIN %
% or COS, once more with the sign of TRGSQ turned (not again inside).    %
% INT(f, v, a, b) is the integral from a to b (#INTDEF).                 %
PUTD (INT (FUNCTION (EX1 INDET #INTA #INTB EX2)
  ((OR (NOT INDET) (NOT (NAME INDET))) (#REFUSE (' INT) (' "needs a variable")))
  ((IDENTITY #INTA) (#INTDEF EX1 #INTA #INTB))
  (: EX2 (INT0 EX1 INDET))
  ((AND (NUMBER TRGSQ) (NOT #INTAGAIN) (#HASINT EX2) (OR (NOT (FREE EX1 (' SIN))) (NOT (FREE EX1 (' COS)))))
    (#INTTRGSQ EX1 (- TRGSQ) TRUE))
  EX2))
PUTD (#INTTRGSQ (FUNCTION (EX1 TRGSQ #INTAGAIN) (INT0 (EVAL EX1) INDET)))
EVAL ((: #INTAGAIN FALSE))
PUTD (#HASINT (FUNCTION (EX1) (NOT (FREE EX1 (' INT)))))

% #INTDEF: F(b) - F(a) for the antiderivative F of EX1 when F is          %
% continuous on the closed interval from a (EX2) to b (EX3); otherwise   %
% the integral stays as the form (INT f v a b). Logarithms are of        %
% absolute values (LNABS on), so that F stays real on a negative         %
% interval. EX4 is F. The limits stay visible to #INTCONT as INT's       %
% parameters #INTA and #INTB.                                            %
PUTD (#INTDEF (FUNCTION (EX1 EX2 EX3 LNABS EX4)
  (: LNABS TRUE)
  (: EX4 (INT EX1 INDET))
  ((AND (NOT (#HASINT EX4)) (FREE EX2 INDET) (FREE EX3 INDET) (#INTCONT EX4))
    (- (EVSUB EX4 INDET EX3) (EVSUB EX4 INDET EX2)))
  (LIST (' INT) EX1 INDET EX2 EX3)))

% #INTCONT: TRUE when EX1 is continuous in INDET on the closed interval   %
% from #INTA to #INTB, as its form shows: sums, products, SIN, COS, ATAN, %
% ERF and ABS of continuous arguments; #E or a positive number to a       %
% continuous power; a continuous base to a positive integer power; to a   %
% negative integer power a base with no zero there, to a fraction one     %
% that is positive there (zeros at the ends allowed when the power is     %
% positive); LOG of a positive argument or of ABS of one with no zero;    %
% ASIN and ACOS where the argument stays in [-1, 1], EI where it is       %
% positive. Bases and arguments are judged by #INTSIGN, which needs       %
% rational functions and numeric limits; anything else is FALSE. EX2 is   %
% the head, EX3 and EX4 the first two arguments.                          %
PUTD (#INTCONT (FUNCTION (EX1 EX2 EX3 EX4)
  ((FREE EX1 INDET) TRUE)
  ((ATOM EX1) (EQ EX1 INDET))
  (: EX2 (FIRST EX1))
  (: EX3 (SECOND EX1))
  (: EX4 (THIRD EX1))
  ((MEMBER EX2 (' (+ *)))
    (LOOP
      ((NOT (: EX1 (REST EX1))) TRUE)
      ((NOT (#INTCONT (FIRST EX1))) FALSE)))
  ((NOT (#INTCONT EX3)) FALSE)
  ((MEMBER EX2 (' (SIN COS ATAN ERF ABS))) TRUE)
  ((EQ EX2 (' ^))
    ((FREE EX3 INDET) (AND (OR (EQ EX3 (' #E)) (AND (NUMBER EX3) (< 0 EX3))) (#INTCONT EX4)))
    ((NOT (NUMBER EX4)) FALSE)
    ((INTEGER EX4) (OR (< 0 EX4) (#INTSIGN EX3 FALSE)))
    (= (#INTSIGN EX3 (< 0 EX4)) 1))
  ((EQ EX2 (' LOG))
    ((NOT (FREE EX4 INDET)) FALSE)
    ((AND (NOT (ATOM EX3)) (EQ (FIRST EX3) (' ABS))) (#INTSIGN (SECOND EX3) FALSE))
    (= (#INTSIGN EX3 FALSE) 1))
  ((MEMBER EX2 (' (ASIN ACOS))) (= (#INTSIGN (- 1 (^ EX3 2)) TRUE) 1))
  ((EQ EX2 (' EI)) (= (#INTSIGN EX3 FALSE) 1))
  FALSE))

% #INTSIGN: the sign, 1 or -1, of the rational function EX1 on the       %
% interval when neither its numerator nor its denominator has a zero     %
% there (with #INTOPEN, zeros of the numerator at the ends are allowed),  %
% else FALSE. EX2 is the sign of the denominator.                        %
PUTD (#INTSIGN (FUNCTION (EX1 #INTOPEN EX2)
  (: EX1 (FCTR EX1))
  ((NOT (: EX2 (#INTPSIGN (DEN EX1) FALSE))) FALSE)
  ((NOT (: EX1 (#INTPSIGN (NUM EX1) #INTOPEN))) FALSE)
  (* EX1 EX2)))

% #INTPSIGN: the same for a polynomial EX1 with numeric coefficients and  %
% numeric limits, by Sturm's theorem: no zero between the ends when the   %
% sign changes of the Sturm sequence are as many at one end as at the     %
% other, and none at the ends themselves. With #INTOPEN the factors       %
% X - lo and X - hi of zeros at the ends lo, hi are divided out first;    %
% X - lo is positive inside and X - hi negative, so each X - hi turns     %
% the sign (EX4). EX2 and EX3 are lo and hi, EX5 the value at lo, LEX1    %
% the Sturm sequence.                                                     %
PUTD (#INTPSIGN (FUNCTION (EX1 #INTOPEN EX2 EX3 EX4 EX5 LEX1)
  ((FREE EX1 INDET) ((AND (NUMBER EX1) (NOT (ZERO EX1))) (SIGN EX1)) FALSE)
  ((NOT (AND (NUMBER #INTA) (NUMBER #INTB) (#POLYDEN EX1))) FALSE)
  (: EX2 #INTA)
  (: EX3 #INTB)
  (((< EX3 EX2) (: EX2 #INTB) (: EX3 #INTA)))
  (: EX1 (EXPAND EX1))
  (: EX4 1)
  (LOOP
    ((NOT (AND #INTOPEN (ZERO (EVSUB EX1 INDET EX2)))))
    (: EX1 (PQUOT EX1 (- INDET EX2) INDET)))
  (LOOP
    ((NOT (AND #INTOPEN (ZERO (EVSUB EX1 INDET EX3)))))
    (: EX1 (PQUOT EX1 (- INDET EX3) INDET))
    (: EX4 (- EX4)))
  (: EX5 (EVSUB EX1 INDET EX2))
  ((NOT (AND (NUMBER EX5) (NUMBER (: EX3 (EVSUB EX1 INDET EX3))) (NOT (ZERO EX5)) (NOT (ZERO EX3)))) FALSE)
  ((FREE EX1 INDET) (* EX4 (SIGN EX5)))
  (: LEX1 (#INTSTURM EX1))
  (: EX3 (COND ((< #INTB #INTA) #INTA) (#INTB)))
  ((AND (: EX1 (#INTCHANGES LEX1 EX2)) (= EX1 (#INTCHANGES LEX1 EX3))) (* EX4 (SIGN EX5)))
  FALSE))

% #INTSTURM: the Sturm sequence of EX1, last first: EX1, its derivative, %
% and the negated remainders until one is 0. EX2 is the remainder.       %
PUTD (#INTSTURM (FUNCTION (EX1 LEX1 EX2)
  (: LEX1 (LIST (DIF1 EX1 INDET) EX1))
  (LOOP
    (: EX2 (PREM (SECOND LEX1) (FIRST LEX1) INDET))
    ((ZERO EX2) LEX1)
    (PUSH (EXPAND (- EX2)) LEX1))))

% #INTCHANGES: the sign changes along the list LEX1 of polynomials at    %
% the point EX1, zeros passed over; FALSE for a value that is not a      %
% number. EX2 is the last sign, EX3 the count, EX4 the value.            %
PUTD (#INTCHANGES (FUNCTION (LEX1 EX1 EX2 EX3 EX4)
  (: EX3 0)
  (LOOP
    ((NOT LEX1) EX3)
    (: EX4 (EVSUB (POP LEX1) INDET EX1))
    ((NOT (NUMBER EX4)) FALSE)
    (: EX4 (SIGN EX4))
    (COND
      ((ZERO EX4))
      ((AND EX2 (NOT (= EX2 EX4))) (: EX3 (+ EX3 1)) (: EX2 EX4))
      ((: EX2 EX4))))))

% INT0: the integral unevaluated while INTGTD is FALSE or the integrand   %
% holds one already; otherwise INT1 under the integration settings.       %
PUTD (INT0 (FUNCTION (EX1 INDET PWREXPD NUMDEN LOGEXPD TRGEXPD NUMNUM DENNUM DENDEN BASEXP EXPBAS)
  ((OR (NOT INTGTD) (#HASINT EX1)) (LIST (' INT) EX1 INDET))
  (: PWREXPD 0)
  (: NUMDEN 0)
  (: LOGEXPD 0)
  (: TRGEXPD 0)
  (: NUMNUM 6)
  (: DENNUM 6)
  (: DENDEN 2)
  (: BASEXP -30)
  (: EXPBAS 30)
  (INT1 EX1)))

% INT1: INT2, then INT2 of the integrand evaluated again with everything %
% expanded; else the constant factors times the integral left.           %
PUTD (INT1 (FUNCTION (EX1 #INTC #INTF EX2)
  (: #INTC 1)
  (: #INTF EX1)
  ((: EX2 (INT2 EX1)) (* #INTC EX2))
  (: EX2 (#INT1AGAIN #INTF))
  ((IDENTITY EX2) (* #INTC EX2))
  (* #INTC (LIST (' INT) #INTF INDET))))
PUTD (#INT1AGAIN (FUNCTION (EX1 TRGEXPD LOGEXPD NUMNUM DENDEN DENNUM PWREXPD)
  (: TRGEXPD 30)
  (: LOGEXPD 30)
  (: NUMNUM 30)
  (: DENDEN 30)
  (: DENNUM 30)
  (: PWREXPD 6)
  (: #INTF (EVAL EX1))
  (INT2 #INTF)))

% INT2: products to the derivative-divides search; constants times the  %
% variable; the rest to INT3.                                             %
PUTD (INT2 (FUNCTION (EX1)
  ((FREE EX1 INDET) (* EX1 INDET))
  ((PRODUCT EX1) (DRVDIV EX1))
  (INT3 EX1)))

% DRVDIV: over the factors of the product EX1. A constant factor moves   %
% into #INTC; a factor G whose cofactor is a constant times G' gives      %
% G^2/2; a factor F(A, B) or F(B, C...) whose cofactor is a constant     %
% times the derivative of its inner argument is integrated in a new      %
% variable #T by the INT table entry of F and #T replaced by that        %
% argument. When no factor gives a result, INT3.                          %
% LEX1 holds the factors still to try and EX2 the current one, EX3 the    %
% result it gives (FALSE for none) and EX4 the constant quotient of its   %
% cofactor by its derivative.                                             %
PUTD (DRVDIV (FUNCTION (EX1 LEX1 EX2 EX3 EX4)
  (: LEX1 (REST EX1))
  (LOOP
    ((EMPTY LEX1) ((FREE #INTF INDET) (* #INTF INDET)) (INT3 #INTF))
    (: EX2 (POP LEX1))
    (((= EX2 INDET))
     ((FREE EX2 INDET) (: #INTC (* #INTC EX2)) (: #INTF (/ #INTF EX2)))
     % a power of v: the cofactor, not constant, is no multiple of its     %
     % derivative, nor of the derivative of v                              %
     ((AND (POWER EX2) (= (SECOND EX2) INDET) (NUMBER (THIRD EX2))))
     (: EX3 (/ #INTF EX2))
     ((: EX4 (#INTQUOT EX3 (DIF1 EX2 INDET))) (: EX3 (/ (* EX4 (^ EX2 2)) 2)))
     (: EX3 FALSE)
     ((OR (ATOM EX2) (SUM EX2)))
     ((AND (RREST EX2) (FREE (SECOND EX2) INDET) (EMPTY (RRREST EX2)))
       (: EX3 (#DDSUBST (FIRST EX2) (SECOND EX2) (THIRD EX2) (THIRD EX2) (/ #INTF EX2) TRUE)))
     ((FREE (RREST EX2) INDET)
       (: EX3 (#DDSUBST (FIRST EX2) (SECOND EX2) (RREST EX2) (SECOND EX2) (/ #INTF EX2) FALSE))))
    ((IDENTITY EX3) EX3))))
% The head EX1 of a factor, its arguments EX2 and EX3, EX4 the argument  %
% that depends on the variable, EX5 the cofactor; EX6 tells the two-     %
% argument form (F A B), A constant. When EX5/EX4' is a constant K, the   %
% INT entry of F integrates F with #T in place of EX4, and the answer is %
% K times that with EX4 in place of #T.                                   %
% EX7 is K and EX8 the integral of F in #T.                               %
PUTD (#DDSUBST (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8)
  ((NOT (GET (' INT) EX1)) FALSE)
  ((NOT (: EX7 (#INTQUOT EX5 (DIF1 EX4 INDET)))) FALSE)
  (: EX8 (#INTENTRY EX1 (COND (EX6 (LIST EX2 (' #T))) ((ADJOIN (' #T) EX3)))))
  ((OR (NOT EX8) (#HASINT EX8)) FALSE)
  (* EX7 (EVSUB EX8 (' #T) EX4))))
% The quotient of the cofactor EX1 by the derivative EX2 when it is     %
% free of v, else FALSE. The plain quotient decides when no base of      %
% either is a sum (equal bases have met already); otherwise both are     %
% factored and the quotient factored, then expanded, so that sums cancel,%
% when those sums are rational in v (a sum of powers of COS, expanded,   %
% can swell beyond memory), with the trigonometric identities off (under %
% INT1's second settings FCTR would turn products of SIN and COS into    %
% sums).                                                                   %
PUTD (#INTQUOT (FUNCTION (EX1 EX2 EX3 TRGEXPD)
  ((EQ EX2 0) FALSE)
  (: EX3 (/ EX1 EX2))
  ((FREE EX3 INDET) EX3)
  ((AND (#INTNOSUMS EX1) (#INTNOSUMS EX2)) FALSE)
  ((NOT (AND (#INTRATSUMS EX1) (#INTRATSUMS EX2))) FALSE)
  (: EX3 (FCTR (/ (FCTR EX1) (FCTR EX2))))
  ((FREE EX3 INDET) EX3)
  (: EX3 (EXPD EX3))
  ((FREE EX3 INDET) EX3)))
% Every base of EX1 (a factor, or one of a product's) that is a sum is  %
% rational in v.                                                          %
PUTD (#INTRATSUMS (FUNCTION (EX1)
  ((SUM (BASE EX1)) (#INTRATL (BASE EX1)))
  ((NOT (PRODUCT EX1)) TRUE)
  (LOOP
    ((EMPTY (: EX1 (REST EX1))) TRUE)
    ((AND (SUM (BASE (FIRST EX1))) (NOT (#INTRATL (BASE (FIRST EX1))))) FALSE))))
PUTD (#INTNOSUMS (FUNCTION (EX1)
  ((SUM (BASE EX1)) FALSE)
  ((NOT (PRODUCT EX1)) TRUE)
  (LOOP
    ((EMPTY (: EX1 (REST EX1))) TRUE)
    ((SUM (BASE (FIRST EX1))) FALSE))))
PUTD (#INTENTRY (FUNCTION (EX1 LEX1 INDET) (: INDET (' #T)) (APPLY (GET (' INT) EX1) LEX1)))

% INT3: the variable itself; the INT table by the head; a rational       %
% function that is no product (a power of a polynomial) by INTRAT, else  %
% when it is odd through the square of the variable; the exponential     %
% search.                                                                  %
PUTD (INT3 (FUNCTION (EX1 EX2)
  ((= EX1 INDET) (/ (^ INDET 2) 2))
  ((ATOM EX1) FALSE)
  ((: EX2 (APPLY (GET (' INT) (FIRST EX1)) (#ARGS EX1))) EX2)
  ((SUM EX1) FALSE)
  ((#INTRATL EX1) ((INTRAT (LIST EX1))) (#INTODD EX1))
  (EXPINT EX1)))
% An odd rational function F: the integral of F(U^(1/2))/U^(1/2) in U,   %
% halved, with U = v^2.                                                   %
PUTD (#INTODD (FUNCTION (EX1 EX2)
  ((NOT (EQ (EXPD (+ EX1 (EVSUB EX1 INDET (- INDET)))) 0)) FALSE)
  (: EX2 (INT (EVSUB (FCTR (/ EX1 INDET)) INDET (SQRT INDET)) INDET))
  ((#HASINT EX2) FALSE)
  (/ (EVSUB EX2 INDET (^ INDET 2)) 2)))
% Rational in the variable: made of it, constants, sums, products and    %
% integer powers.                                                          %
PUTD (#INTRATL (FUNCTION (EX1)
  ((FREE EX1 INDET))
  ((= EX1 INDET))
  ((ATOM EX1) FALSE)
  ((OR (SUM EX1) (PRODUCT EX1)) (#INTRATLS (REST EX1)))
  ((POWER EX1) (AND (INTEGER (THIRD EX1)) (#INTRATL (SECOND EX1))))))
PUTD (#INTRATLS (FUNCTION (LEX1)
  (LOOP
    ((EMPTY LEX1) TRUE)
    ((NOT (#INTRATL (POP LEX1))) FALSE))))

% EXPINT. #E^U with v*(#E^U)'/#E^U a constant Q (a power of v written   %
% through #E) integrates to v*#E^U/(Q + 1). An integrand of sums,        %
% products, numeric powers and powers #E^(K*v) with the K numeric        %
% multiples of one part, C that part times the gcd of the numerators     %
% over the lcm of the denominators, becomes a rational function of       %
% U = #E^(C*v): v = LOG(U)/C, integrated in U over C*U.                  %
% EX1 is the integrand and EX2 the quotient Q; LEX1, EX3, EX4 and EX5    %
% are not used.                                                          %
PUTD (EXPINT (FUNCTION (EX1 LEX1 EX2 EX3 EX4 EX5)
  ((AND (POWER EX1) (EQ (SECOND EX1) (' #E)))
    (: EX2 (EXPD (/ (* INDET (DIF1 EX1 INDET)) EX1)))
    ((AND (FREE EX2 INDET) (NOT (EQ EX2 -1))) (/ (* INDET EX1) (+ EX2 1)))
    (#EXPSUBST EX1))
  (#EXPSUBST EX1)))
% EX1 is the integrand and LEX1 the K found in it, EX2 their common part %
% and then C, EX3 the gcd of the numerators and EX4 the lcm of the       %
% denominators of their numeric multiples, EX5 the current multiple and  %
% then the integrand in U and its integral.                              %
PUTD (#EXPSUBST (FUNCTION (EX1 LEX1 EX2 EX3 EX4 EX5)
  ((FREE EX1 (' #E)) FALSE)
  ((NOT (: LEX1 (#EXPKS EX1))) FALSE)
  ((EQ LEX1 TRUE) FALSE)
  (: EX2 (CODIV (FIRST LEX1)))
  (: EX3 0)
  (: EX4 0)
  (LOOP
    ((EMPTY LEX1))
    ((NOT (= (CODIV (FIRST LEX1)) EX2)) (: EX2 FALSE))
    (: EX5 (COEFF (POP LEX1)))
    ((NOT (NUMBER EX5)) (: EX2 FALSE))
    (: EX3 (GCD EX3 (#NUMN EX5)))
    (: EX4 (COND ((ZERO EX4) (#NUMD EX5)) ((LCM EX4 (#NUMD EX5))))))
  ((NOT EX2) FALSE)
  (: EX2 (* EX2 (/ EX3 EX4)))
  (: EX5 (#LNSUBST EX1 EX2))
  (: EX5 (INT (/ EX5 INDET) INDET))
  ((#HASINT EX5) FALSE)
  (/ (EVSUB EX5 INDET (^ (' #E) (* EX2 INDET))) EX2)))
PUTD (#LNSUBST (FUNCTION (EX1 EX2 LOGEXPD) (: LOGEXPD -15) (EVSUB EX1 INDET (/ (LOG INDET (' #E)) EX2))))
% The K of the powers #E^(K*v) in EX1 (TRUE when there are none), or    %
% FALSE when EX1 is not made as EXPINT needs.                            %
% EX3 is the K of a power, or what an element gave; LEX1 holds the       %
% elements of a sum or product still to scan and LEX2 the K found so     %
% far.                                                                   %
PUTD (#EXPKS (FUNCTION (EX1 LEX1 LEX2 EX3)
  ((FREE EX1 INDET) TRUE)
  ((ATOM EX1) FALSE)
  ((AND (POWER EX1) (EQ (SECOND EX1) (' #E)))
    (: EX3 (DIF1 (THIRD EX1) INDET))
    ((AND (FREE EX3 INDET) (= (* EX3 INDET) (THIRD EX1)) (NOT (EQ EX3 0))) (LIST EX3))
    FALSE)
  ((POWER EX1) ((NUMBER (THIRD EX1)) (#EXPKS (SECOND EX1))) FALSE)
  ((NOT (OR (SUM EX1) (PRODUCT EX1))) FALSE)
  (: LEX1 (REST EX1))
  (: LEX2 FALSE)
  (LOOP
    ((EMPTY LEX1) ((EMPTY LEX2) TRUE) LEX2)
    (: EX3 (#EXPKS (POP LEX1)))
    ((NOT EX3) FALSE)
    (((NOT (EQ EX3 TRUE)) (: LEX2 (APPEND EX3 LEX2)))))))

% The INT table: sums term by term, products, powers, the functions. %
% A sum of rational terms with the variable in a denominator goes to   %
% INTRAT whole, over its common denominator (the simplifier spreads a    %
% denominator over the terms of its numerator). Other sums go term by    %
% term, and when that leaves integrals, factored, once.                   %
PUTD (INT+ (FUNCTION (LEX1 EX1 EX2)
  (: EX1 (ADJOIN (' +) LEX1))
  (((AND (#INTVDEN LEX1) (#INTRATL EX1))
     (: EX2 (FCTR EX1))
     ((FREE (DEN EX2) INDET) (: EX2 FALSE))
     (: EX2 (INTRAT (LIST EX2)))))
  ((IDENTITY EX2) EX2)
  (: EX2 (#INTTERMS LEX1))
  ((OR #INTFCTRD (NOT (#HASINT EX2))) EX2)
  % the terms left integrals: the sum factored (the simplifier spreads a %
  % factor over a sum: X*SIN(U) + SIN(U) is (1 + X)*SIN(U)), once        %
  ((NOT (PRODUCT (: EX1 (#INTFCTRSUM EX1)))) EX2)
  (: EX1 (#INTFACTORED EX1 TRUE))
  ((OR (NOT EX1) (#HASINT EX1)) EX2)
  EX1))
PUTD (#INTFCTRSUM (FUNCTION (EX1 TRGEXPD) (FCTR EX1)))
% The factored product goes to the derivative-divides search as it is   %
% (evaluated under INT0's settings it would be spread over its sum).     %
% Symbolic exponents are expanded again, so that a factor and its       %
% cofactor's powers of the same base still meet.                         %
% EX1 is the factored product, LEX1 its factors still to do and EX2 the  %
% current one (then DRVDIV's answer), LEX2 the factors as passed on,     %
% last first.                                                            %
PUTD (#INTFACTORED (FUNCTION (EX1 #INTFCTRD #INTC #INTF EX2 LEX1 LEX2)
  (: LEX1 (REST EX1))
  (LOOP
    ((EMPTY LEX1))
    (: EX2 (POP LEX1))
    (PUSH (COND ((AND (POWER EX2) (NOT (NUMBER (THIRD EX2)))) (LIST (' ^) (SECOND EX2) (EXPAND (THIRD EX2)))) (EX2)) LEX2))
  (: EX1 (ADJOIN (' *) (REVERSE LEX2)))
  (: #INTC 1)
  (: #INTF EX1)
  ((: EX2 (DRVDIV EX1)) (* #INTC EX2))))
EVAL ((: #INTFCTRD FALSE))
% Some term has a denominator factor that holds v. %
PUTD (#INTVDEN (FUNCTION (LEX1 EX1)
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX1 (POP LEX1))
    ((AND (DENOM EX1) (NOT (FREE EX1 INDET))) TRUE)
    ((AND (PRODUCT EX1)
       (LOOP
         ((EMPTY (: EX1 (REST EX1))) FALSE)
         ((AND (DENOM (FIRST EX1)) (NOT (FREE (FIRST EX1) INDET))) TRUE)))
      TRUE))))
PUTD (#INTTERMS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (MKSUM (ADDLIST (REVERSE LEX2))))
    (PUSH (INT1 (POP LEX1)) LEX2))))
% Products: rational functions first; then a pair as a power of v times %
% a function, a power of a function times a function, an exponential     %
% times a function, in both orders.                                       %
PUTD (INT* (FUNCTION (LEX1 EX1)
  ((INTRAT LEX1))
  ((RRREST (ADJOIN 0 LEX1)) FALSE)
  ((#INTPAIR (FIRST LEX1) (SECOND LEX1)))
  (#INTPAIR (SECOND LEX1) (FIRST LEX1))))
% EX1 and EX2 are the pair, EX3 and EX4 the base and exponent of EX1     %
% (EX4 then the K of an exponential EX1).                                %
PUTD (#INTPAIR (FUNCTION (EX1 EX2 EX3 EX4)
  ((ATOM EX2) FALSE)
  (: EX3 (BASE EX1))
  (: EX4 (EXPON EX1))
  ((AND (= EX3 INDET) (FREE EX4 INDET) (APPLY (GET (' INTMONTMS) (FIRST EX2)) (ADJOIN EX4 (#ARGS EX2)))))
  ((AND (NOT (ATOM EX3)) (FREE EX4 INDET) (APPLY (GET (' INTPWRTMS) (FIRST EX3)) (ADJOIN EX4 (ADJOIN EX2 (#ARGS EX3))))))
  ((AND (POWER EX1) (FREE EX3 INDET) (: EX4 (#EXPK EX1)))
    (APPLY (GET (' INTEXPTMS) (FIRST EX2)) (ADJOIN EX1 (ADJOIN EX4 (#ARGS EX2)))))))
% For B^E with B constant and E linear in v: E'*LN(B), else FALSE. %
PUTD (#EXPK (FUNCTION (EX1 EX2)
  ((NOT (FREE (SECOND EX1) INDET)) FALSE)
  (: EX2 (DIF1 (THIRD EX1) INDET))
  ((OR (EQ EX2 0) (NOT (FREE EX2 INDET))) FALSE)
  ((EQ (SECOND EX1) (' #E)) EX2)
  (* EX2 (LOG (SECOND EX1) (' #E)))))

% Powers B^E. EX1 is B and EX2 is E, EX3 is E' and EX4 is E''.           %
PUTD (INT^ (FUNCTION (EX1 EX2 EX3 EX4)
  ((FREE EX2 INDET)
    ((= EX1 INDET) ((EQ EX2 -1) (LNABS INDET)) (/ (^ INDET (+ EX2 1)) (+ EX2 1)))
    ((ATOM EX1) FALSE)
    (APPLY (GET (' INTPWR) (FIRST EX1)) (ADJOIN EX2 (#ARGS EX1))))
  ((NOT (FREE EX1 INDET)) FALSE)
  (: EX3 (DIF1 EX2 INDET))
  ((FREE EX3 INDET) (/ (^ EX1 EX2) (* EX3 (#LNB EX1))))
  (: EX4 (DIF1 EX3 INDET))
  ((NOT (FREE EX4 INDET)) FALSE)
  (* (SQRT (/ (* -1 (' #PI)) (* 2 EX4 (#LNB EX1))))
     (^ EX1 (EXPD (- EX2 (/ (^ EX3 2) (* 2 EX4)))))
     (ERF (* -1 EX3 (SQRT (/ (* -1 (#LNB EX1)) (* 2 EX4))))))))
% The logarithm of a constant base: 1 for #E, LN of a positive number,   %
% else LNABS.                                                             %
PUTD (#LNB (FUNCTION (EX1)
  ((EQ EX1 (' #E)) 1)
  ((AND (NUMBER EX1) (NOT (NEGCOEF EX1))) (LOG EX1 (' #E)))
  (LNABS EX1)))
% LNABS(E): LN(ABS(E)) while the flag LNABS is set and E is free of #I, %
% else LN(E).                                                            %
PUTD (LNABS (FUNCTION (EX1)
  ((AND LNABS (FREE EX1 (' #I))) (LOG (ABS EX1) (' #E)))
  (LOG EX1 (' #E))))

% Powers of a sum: linear bases for every constant exponent, quadratic  %
% ones for negative integers and odd multiples of 1/2 (positive integer %
% powers are expanded by INT1's second attempt).                         %
% EX1 is the exponent and LEX1 the terms of the sum S (EX2), EX3 is S'   %
% and EX4 is S'', EX5 is the D that #JQ takes.                           %
PUTD (INTPWR+ (FUNCTION (EX1 LEX1 EX2 EX3 EX4 EX5)
  (: EX2 (MKSUM LEX1))
  (: EX3 (DIF1 EX2 INDET))
  (: EX4 (DIF1 EX3 INDET))
  ((NOT (FREE EX4 INDET)) FALSE)
  ((EQ EX4 0)
    ((EQ EX1 -1) (/ (LNABS EX2) EX3))
    (/ (^ EX2 (+ EX1 1)) (* (+ EX1 1) EX3)))
  ((NOT (NUMBER EX1)) FALSE)
  ((AND (INTEGER EX1) (POSITIVE EX1)) FALSE)
  ((NOT (OR (INTEGER EX1) (EQ (#NUMD EX1) 2))) FALSE)
  (: EX5 (EXPD (- (* 2 EX2 EX4) (^ EX3 2))))
  ((NOT (FREE EX5 INDET)) FALSE)
  (#JQ EX1 EX2 EX3 EX4 EX5)))
% The integral of S^N for a quadratic S with S' = EX3, S'' = EX4 and     %
% D = 2*S*S'' - S'^2 = EX5, by the reduction formulas                    %
%   J(N) = (S'*S^N + N*D*J(N-1))/((2N+1)*S'')          for N > 0,       %
%   J(N) = ((2N+3)*S''*J(N+1) - S'*S^(N+1))/((N+1)*D)  for N < -1,      %
% ending in J(-1) and J(-1/2); FALSE where a case has no formula.        %
% EX1 is N and EX2 is S, EX6 a square root of -D or the integral one     %
% step nearer the end.                                                   %
PUTD (#JQ (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6)
  ((EQ EX1 -1)
    ((EQ EX5 0) (/ -2 EX3))
    ((POSITIVE (SIGN EX5)) (* (/ 2 (SQRT EX5)) (ATAN (/ EX3 (SQRT EX5)))))
    (: EX6 (SQRT (- EX5)))
    (/ (LNABS (/ (- EX3 EX6) (+ EX3 EX6))) EX6))
  ((= EX1 MINUSHALF)
    ((POSITIVE (SIGN EX4)) (/ (LNABS (+ (* (SQRT (* 2 EX4)) (SQRT EX2)) EX3)) (SQRT (/ EX4 2))))
    ((EQ EX5 0) FALSE)
    (/ (ASIN (/ EX3 (SQRT (- EX5)))) (* -1 (SQRT (/ EX4 -2)))))
  ((AND (INTEGER EX1) (EQ EX5 0)) (/ (^ EX3 (+ (* 2 EX1) 1)) (* (^ (* 2 EX4) EX1) (+ (* 2 EX1) 1) EX4)))
  ((EQ EX5 0) FALSE)
  ((NOT (NEGCOEF EX1))
    (: EX6 (#JQ (- EX1 1) EX2 EX3 EX4 EX5))
    ((NOT EX6) FALSE)
    (/ (+ (* EX3 (^ EX2 EX1)) (* EX1 EX5 EX6)) (* (+ (* 2 EX1) 1) EX4)))
  (: EX6 (#JQ (+ EX1 1) EX2 EX3 EX4 EX5))
  ((NOT EX6) FALSE)
  (/ (- (* (+ (* 2 EX1) 3) EX4 EX6) (* EX3 (^ EX2 (+ EX1 1)))) (* (+ EX1 1) EX5))))

% Powers of the functions, whose argument A must be linear (A' = K a     %
% constant): positive integer powers by the reduction formulas.          %
PUTD (#INTLINEAR (FUNCTION (EX1 EX2)
  (: EX2 (DIF1 EX1 INDET))
  ((OR (EQ EX2 0) (NOT (FREE EX2 INDET))) FALSE)
  EX2))
% SIN(A)^N: -SIN^(N-1)*COS/(N*K) + (N-1)/N * the integral of SIN^(N-2). %
% Negative even powers: SIN(A)^(-M) = -COS*SIN^(1-M)/((M-1)*K) +        %
% (M-2)/(M-1) * the integral of SIN^(2-M), down to -COT(A)/K for M = 2.   %
PUTD (INTPWRSIN (FUNCTION (EX1 EX2 EX3)
  ((NOT (AND (INTEGER EX1) (OR (POSITIVE EX1) (EVEN EX1)))) FALSE)
  ((NOT (: EX3 (#INTLINEAR EX2))) FALSE)
  (#SINPOW EX1 EX2 EX3)))
% COS(A)^N: COS^(N-1)*SIN/(N*K) + (N-1)/N * the integral of COS^(N-2). %
% Negative even powers: COS(A)^(-M) = SIN*COS^(1-M)/((M-1)*K) +          %
% (M-2)/(M-1) * the integral of COS^(2-M), down to TAN(A)/K for M = 2.    %
PUTD (INTPWRCOS (FUNCTION (EX1 EX2 EX3)
  ((NOT (AND (INTEGER EX1) (OR (POSITIVE EX1) (EVEN EX1)))) FALSE)
  ((NOT (: EX3 (#INTLINEAR EX2))) FALSE)
  (#COSPOW EX1 EX2 EX3)))
PUTD (#SINPOW (FUNCTION (EX1 EX2 EX3) (MKSUM (ADDLIST (#TRIGTERMS EX1 (SIN EX2) (COS EX2) -1 EX3 1 FALSE)))))
PUTD (#COSPOW (FUNCTION (EX1 EX2 EX3) (MKSUM (ADDLIST (#TRIGTERMS EX1 (COS EX2) (SIN EX2) 1 EX3 1 FALSE)))))
% The terms of EX6 times the integral of F^N (F = EX2, the other function %
% G = EX3, S the sign of F', K = EX5 the inner derivative) pushed onto   %
% LEX1, the reduction formulas unrolled: for N > 0 the terms            %
% S*P*F^(M-1)*G/(M*K) for M = N, N-2, ... with P taking the factors      %
% (M-1)/M, and P*v when N is even; for N < 0 the terms                    %
% S*P*G*F^(1-M)/((M-1)*K) for M = -N, -N-2, ... down to 2 with P taking  %
% the factors (M-2)/(M-1).                                                %
% EX1 is N, EX4 is S and EX7 is M.                                        %
PUTD (#TRIGTERMS (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 LEX1 EX7)
  (: EX6 (* EX4 EX6))
  ((NEGATIVE EX1)
    (: EX7 (- EX1))
    (LOOP
      ((< EX7 2) LEX1)
      (PUSH (/ (* EX6 EX3 (^ EX2 (- 1 EX7))) (* (- EX7 1) EX5)) LEX1)
      (: EX6 (/ (* EX6 (- EX7 2)) (- EX7 1)))
      (: EX7 (- EX7 2))))
  (: EX7 EX1)
  (LOOP
    ((< EX7 1) ((ZERO EX7) (ADJOIN (* EX4 EX6 INDET) LEX1)) LEX1)
    (PUSH (/ (* EX6 (^ EX2 (- EX7 1)) EX3) (* EX7 EX5)) LEX1)
    (: EX6 (/ (* EX6 (- EX7 1)) EX7))
    (: EX7 (- EX7 2)))))
% LN(A)^N: A*(sum over J of (-1)^(N-J)*N!/J!*LN(A)^J)/K. EX1 is N, EX2   %
% is A and EX3 the logarithm's base, EX4 is K, EX5 the sum so far, EX6   %
% the factor (-1)^(N-J)*N!/J! and EX7 is J.                              %
PUTD (INTPWRLOG (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1) (EQ EX3 (' #E)))) FALSE)
  ((NOT (: EX4 (#INTLINEAR EX2))) FALSE)
  (: EX5 0)
  (: EX6 1)
  (: EX7 EX1)
  (LOOP
    (: EX5 (+ EX5 (* EX6 (^ (LOG EX2 (' #E)) EX7))))
    ((ZERO EX7))
    (: EX6 (* -1 EX6 EX7))
    (: EX7 (- EX7 1)))
  (/ (* EX2 EX5) EX4)))

% Integration by parts: v*G - INT(v*G'), and for v^N*G with N not -1   %
% (v^(N+1)*G - INT(v^(N+1)*G'))/(N+1).                                   %
PUTD (BYPARTS (FUNCTION (EX1) (- (* INDET EX1) (INT (* INDET (DIF1 EX1 INDET)) INDET))))
PUTD (XNBYPARTS (FUNCTION (EX1 EX2 EX3)
  ((EQ EX1 -1) FALSE)
  (: EX3 (^ INDET (+ EX1 1)))
  (/ (- (* EX3 EX2) (INT (* EX3 (DIF1 EX2 INDET)) INDET)) (+ EX1 1))))
PUTD (INTATAN (FUNCTION (EX1) (BYPARTS (ATAN EX1))))
PUTD (INTASIN (FUNCTION (EX1) (BYPARTS (ASIN EX1))))
PUTD (INTLOG (FUNCTION (EX1 EX2) (BYPARTS (LOG EX1 EX2))))
PUTD (INTERF (FUNCTION (EX1) (BYPARTS (ERF EX1))))
PUTD (INTEI (FUNCTION (EX1) (BYPARTS (EI EX1))))
% SIN and COS of a linear argument. %
PUTD (INTSIN (FUNCTION (EX1 EX2) ((: EX2 (#INTLINEAR EX1)) (/ (- (COS EX1)) EX2))))
PUTD (INTCOS (FUNCTION (EX1 EX2) ((: EX2 (#INTLINEAR EX1)) (/ (SIN EX1) EX2))))
% A derivative in v taken once less; FALSE when v is not among its       %
% variables.                                                               %
PUTD (INTDIF (FUNCTION LEX1 (#INTDIF (FIRST LEX1) (REST LEX1))))
% EX1 is the function differentiated and LEX1 the variables and counts   %
% still to scan, LEX2 those passed, last first, EX2 the current variable %
% and then v's count less one.                                           %
PUTD (#INTDIF (FUNCTION (EX1 LEX1 LEX2 EX2)
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX2 (POP LEX1))
    ((= EX2 INDET)
      (((INTEGER (FIRST LEX1))
         (: EX2 (- (POP LEX1) 1))
         (: LEX1 (COND ((EQ EX2 1) LEX1) ((ADJOIN EX2 LEX1))))
         (PUSH INDET LEX2)))
      (: LEX1 (REVERSE LEX2 LEX1))
      ((EMPTY LEX1) EX1)
      (ADJOIN (' DIF) (ADJOIN EX1 LEX1)))
    (PUSH EX2 LEX2))))

% The power of v, EX1, times a function. %
PUTD (INTMONTMSATAN (FUNCTION (EX1 EX2) (XNBYPARTS EX1 (ATAN EX2))))
PUTD (INTMONTMSLOG (FUNCTION (EX1 EX2 EX3) (XNBYPARTS EX1 (LOG EX2 EX3))))
PUTD (INTMONTMSERF (FUNCTION (EX1 EX2) (XNBYPARTS EX1 (ERF EX2))))
PUTD (INTMONTMSEI (FUNCTION (EX1 EX2) (XNBYPARTS EX1 (EI EX2))))
% v^N*SIN(A) and v^N*COS(A), A linear, N a positive integer: by parts  %
% down to N = 0, v^N*SIN(A) = -v^N*COS(A)/K + N/K * v^(N-1)*COS(A).       %
PUTD (INTMONTMSSIN (FUNCTION (EX1 EX2 EX3)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1))) FALSE)
  ((NOT (: EX3 (#INTLINEAR EX2))) FALSE)
  (#XNTRIG EX1 EX2 EX3 TRUE)))
PUTD (INTMONTMSCOS (FUNCTION (EX1 EX2 EX3)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1))) FALSE)
  ((NOT (: EX3 (#INTLINEAR EX2))) FALSE)
  (#XNTRIG EX1 EX2 EX3 FALSE)))
% EX1 is N, EX2 is A and EX3 is K, EX4 TRUE for SIN and FALSE for COS.   %
PUTD (#XNTRIG (FUNCTION (EX1 EX2 EX3 EX4)
  ((IDENTITY EX4)
    ((ZERO EX1) (/ (- (COS EX2)) EX3))
    (+ (/ (* -1 (^ INDET EX1) (COS EX2)) EX3) (* (/ EX1 EX3) (#XNTRIG (- EX1 1) EX2 EX3 FALSE))))
  ((ZERO EX1) (/ (SIN EX2) EX3))
  (- (/ (* (^ INDET EX1) (SIN EX2)) EX3) (* (/ EX1 EX3) (#XNTRIG (- EX1 1) EX2 EX3 TRUE)))))
% v^N*B^E: an exponential (B constant, E linear, K = E'*LN(B)) by parts, %
% B^E*(sum over J of (-1)^J*N!/(N-J)!*v^(N-J)/K^(J+1)); a power of a     %
% linear S = P*v + Q through v = (S - Q)/P, term by term.                %
% EX1 is N, EX2 and EX3 are the base and the exponent, EX4 is K.         %
PUTD ("INTMONTMS^" (FUNCTION (EX1 EX2 EX3 EX4)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1))) FALSE)
  ((: EX4 (#EXPK (LIST (' ^) EX2 EX3))) (#XNEXP EX1 (^ EX2 EX3) EX4))
  ((SUM EX2) (INTMONTMSRT EX1 EX2 EX3))))
% v^N times a power (a root, say) of a linear sum S. EX1 is N, EX2 is S  %
% and EX3 its exponent, EX4 is P.                                        %
PUTD (INTMONTMSRT (FUNCTION (EX1 EX2 EX3 EX4)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1) (FREE EX3 INDET))) FALSE)
  ((: EX4 (#INTLINEAR EX2)) (#XNLIN EX1 EX2 EX3 EX4))))
% For the exponential: EX1 is N, EX2 is B^E and EX3 is K; EX4 is the sum %
% so far, EX5 the factor (-1)^J*N!/(N-J)! and EX6 is J.                  %
PUTD (#XNEXP (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6)
  (: EX4 0)
  (: EX5 1)
  (: EX6 0)
  (LOOP
    (: EX4 (+ EX4 (/ (* EX5 (^ INDET (- EX1 EX6))) (^ EX3 (+ EX6 1)))))
    ((EQ EX6 EX1))
    (: EX5 (* -1 EX5 (- EX1 EX6)))
    (: EX6 (+ EX6 1)))
  (* EX2 EX4)))
% For the power of S: EX1 is N, EX2 is S with the exponent EX3, EX4 is P %
% and EX5 is Q; EX6 is the sum of the terms so far, EX7 is J, EX8 the    %
% binomial coefficient of N over J and EX9 the exponent E + J + 1 of the %
% term's integral.                                                       %
PUTD (#XNLIN (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8 EX9)
  % S = EX2, its exponent EX3, P = EX4, Q = EX5; the terms of          %
  % ((S - Q)/P)^N*S^E integrate one by one                             %
  (: EX5 (EXPD (- EX2 (* EX4 INDET))))
  (: EX6 0)
  (: EX7 0)
  (: EX8 1)
  (LOOP
    (: EX9 (+ EX3 EX7 1))
    (: EX6 (+ EX6 (* EX8 (^ (- EX5) (- EX1 EX7)) (COND ((EQ EX9 0) (LNABS EX2)) ((/ (^ EX2 EX9) EX9))))))
    ((EQ EX7 EX1))
    (: EX8 (/ (* EX8 (- EX1 EX7)) (+ EX7 1)))
    (: EX7 (+ EX7 1)))
  (/ EX6 (^ EX4 (+ EX1 1)))))
% v^N times a derivative in v: v^N*G - N*INT(v^(N-1)*G), G the          %
% derivative taken once less.                                              %
PUTD (INTMONTMSDIF (FUNCTION LEX1 (#XNDIF (FIRST LEX1) (ADJOIN (' DIF) (REST LEX1)))))
PUTD (#XNDIF (FUNCTION (EX1 EX2 EX3)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1))) FALSE)
  ((NOT (: EX3 (APPLY (' INTDIF) (REST EX2)))) FALSE)
  (- (* (^ INDET EX1) EX3) (* EX1 (INT (* (^ INDET (- EX1 1)) EX3) INDET)))))

% A power N of SIN(A) times EX2: COS(A) or a power of it, A linear. An   %
% odd power of COS gives a polynomial in SIN(A), an odd power of SIN one %
% in COS(A) (U = SIN(A) or COS(A), the other squared is 1 - U^2); a     %
% positive even power of SIN times an even power of COS (of either sign) %
% goes power by power of COS.                                             %
% EX1 is N, EX3 is A, EX4 the power of COS and EX5 is A'.                 %
PUTD (INTPWRTMSSIN (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  ((NOT (INTEGER EX1)) FALSE)
  ((NOT (EQ (FIRST (BASE EX2)) (' COS))) FALSE)
  ((NOT (= (SECOND (BASE EX2)) EX3)) FALSE)
  (: EX4 (EXPON EX2))
  ((NOT (INTEGER EX4)) FALSE)
  ((NOT (: EX5 (#INTLINEAR EX3))) FALSE)
  ((AND (POSITIVE EX4) (NOT (EVEN EX4)))
    (#TRIGPOLY (* (^ (' #T) EX1) (^ (- 1 (^ (' #T) 2)) (QUOTIENT (- EX4 1) 2))) (SIN EX3) EX5))
  ((AND (POSITIVE EX1) (NOT (EVEN EX1)))
    (#TRIGPOLY (* -1 (^ (' #T) EX4) (^ (- 1 (^ (' #T) 2)) (QUOTIENT (- EX1 1) 2))) (COS EX3) EX5))
  ((AND (POSITIVE EX1) (EVEN EX1) (EVEN EX4)) (#SINCOSEVEN (QUOTIENT EX1 2) EX4 EX3 EX5))))
% SIN(A)^(2M)*COS(A)^N = (1 - COS(A)^2)^M*COS(A)^N, integrated power by %
% power of COS (the binomial coefficients B with alternating signs).      %
% EX1 is M and EX2 is N, EX3 is A and EX4 is A'; EX6 is the power J of    %
% COS(A)^2 reached and EX7 its signed binomial coefficient, EX8 is COS(A) %
% and EX9 SIN(A), LEX1 the terms so far.                                  %
PUTD (#SINCOSEVEN (FUNCTION (EX1 EX2 EX3 EX4 LEX1 EX6 EX7 EX8 EX9)
  (: EX6 0)
  (: EX7 1)
  (: EX8 (COS EX3))
  (: EX9 (SIN EX3))
  (LOOP
    (: LEX1 (#TRIGTERMS (+ EX2 (* 2 EX6)) EX8 EX9 1 EX4 EX7 LEX1))
    ((EQ EX6 EX1) (MKSUM (ADDLIST LEX1)))
    (: EX7 (/ (* -1 EX7 (- EX1 EX6)) (+ EX6 1)))
    (: EX6 (+ EX6 1)))))
% The integral of EX1 in #T, expanded, with EX2 for #T, over EX3. %
PUTD (#TRIGPOLY (FUNCTION (EX1 EX2 EX3)
  (: EX1 (INT (EXPAND EX1) (' #T)))
  ((#HASINT EX1) FALSE)
  (/ (EVSUB EX1 (' #T) EX2) EX3)))

% The exponential EX1 = B^E with K = EX2 (E linear) times a function.    %
% SIN(A) and COS(A) with A linear, A' = L:                               %
%   B^E*(K*SIN(A) - L*COS(A))/(K^2 + L^2), B^E*(K*COS(A) + L*SIN(A))/...  %
% LOG, ERF and EI by parts: (B^E*G - INT(B^E*G'))/K.                     %
% EX3 is A, EX4 is L and EX5 is K^2 + L^2.                                %
PUTD (INTEXPTMSSIN (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  ((NOT (: EX4 (#INTLINEAR EX3))) FALSE)
  (: EX5 (EXPD (+ (^ EX2 2) (^ EX4 2))))
  ((EQ EX5 0) FALSE)
  (/ (* EX1 (- (* EX2 (SIN EX3)) (* EX4 (COS EX3)))) EX5)))
% As for SIN: EX1 is B^E and EX2 is K, EX3 is A, EX4 is L and EX5 is     %
% K^2 + L^2.                                                             %
PUTD (INTEXPTMSCOS (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  ((NOT (: EX4 (#INTLINEAR EX3))) FALSE)
  (: EX5 (EXPD (+ (^ EX2 2) (^ EX4 2))))
  ((EQ EX5 0) FALSE)
  (/ (* EX1 (+ (* EX2 (COS EX3)) (* EX4 (SIN EX3)))) EX5)))
PUTD (#EXPBYPARTS (FUNCTION (EX1 EX2 EX3) (/ (- (* EX1 EX3) (INT (* EX1 (DIF1 EX3 INDET)) INDET)) EX2)))
% EX1 is B^E and EX2 is K, EX3 the argument and EX4 the base of the LOG. %
PUTD (INTEXPTMSLOG (FUNCTION (EX1 EX2 EX3 EX4) (#EXPBYPARTS EX1 EX2 (LOG EX3 EX4))))
PUTD (INTEXPTMSERF (FUNCTION (EX1 EX2 EX3) (#EXPBYPARTS EX1 EX2 (ERF EX3))))
PUTD (INTEXPTMSEI (FUNCTION (EX1 EX2 EX3) (#EXPBYPARTS EX1 EX2 (EI EX3))))

% Rational functions, with DENNUM off. After FCTR: a constant            %
% denominator integrates the expanded numerator; a numerator of degree   %
% at least the denominator's is divided first; a denominator that is one %
% linear or quadratic base B^K gives logarithm, inverse-power, ATAN or   %
% ASIN terms (a numerator A*B' + C); a numerator of degree one less than %
% another base gives a logarithm term plus the rest; other denominators  %
% go through PARFRAC term by term.                                        %
% LEX1 holds the factors and EX1 their product factored, EX2 and EX3 its  %
% numerator and denominator; LEX2 holds the denominator's (base .         %
% exponent) pairs (later PDIV's answer), EX4 and EX5 the one base and its %
% exponent, EX6 the numerator's degree and EX7 the base's.                %
PUTD (INTRAT (FUNCTION (LEX1 DENNUM DENDEN NUMDEN PWREXPD EX1 EX2 EX3 EX4 EX5 EX6 EX7 LEX2)
  (: EX1 (MKPROD LEX1))
  ((NOT (#INTRATL EX1)) FALSE)
  (: EX1 (FCTR EX1))
  (: EX2 (NUM EX1))
  (: EX3 (DEN EX1))
  ((FREE EX3 INDET) (#INTEXPANDED (EXPAND EX2) EX3))
  (: LEX2 (#INTDENFACTORS EX3))
  (: EX2 (EXPAND (/ EX2 (FIRST LEX2))))
  (: LEX2 (REST LEX2))
  (: EX6 (#INTDEGREE EX2))
  ((NOT EX6) FALSE)
  ((REST LEX2) (#INTPARFRAC (/ EX2 (#INTDENPROD LEX2))))
  (: EX4 (FIRST (FIRST LEX2)))
  (: EX5 (REST (FIRST LEX2)))
  ((NOT (AND (INTEGER EX5) (POSITIVE EX5))) FALSE)
  (: EX3 (#INTDENPROD LEX2))
  (: EX7 (#INTDEGREE (EXPAND EX4)))
  ((NOT EX7) FALSE)
  ((AND (EQ EX7 1) (< EX6 EX5)) (#INTLINBASE EX2 EX4 EX5))
  ((NOT (< EX6 (* EX5 EX7)))
    (: LEX2 (PDIV EX2 (EXPAND EX3) INDET))
    (+ (INT (FIRST LEX2) INDET) (INT (/ (REST LEX2) EX3) INDET)))
  ((NOT (< EX6 EX7)) (#INTPARFRAC (/ EX2 EX3)))
  (#INTPROPER EX2 EX4 EX5 EX7)))
% The factors of a denominator as (constant . ((base . exponent) ...)): %
% constant factors gather in front, a base that is a polynomial with    %
% numeric coefficients is split at its rational roots.                   %
% EX1 is the denominator and LEX1 its factors still to do, EX2 the       %
% current factor and then its base, EX3 its exponent, EX4 the constant   %
% so far, LEX2 the pairs so far and LEX3 what #INTSPLIT made of the      %
% base.                                                                  %
PUTD (#INTDENFACTORS (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4 LEX3)
  (: LEX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (: EX4 1)
  (LOOP
    ((EMPTY LEX1) (ADJOIN EX4 LEX2))
    (: EX2 (POP LEX1))
    (((FREE EX2 INDET) (: EX4 (* EX4 EX2)))
     (: EX3 (EXPON EX2))
     (: EX2 (BASE EX2))
     (: LEX3 (AND (INTEGER EX3) (#INTSPLIT EX2)))
     ((NOT LEX3) (: LEX2 (#INTADDFACTOR EX2 EX3 LEX2)))
     (: EX4 (* EX4 (^ (POP LEX3) EX3)))
     (LOOP
       ((EMPTY LEX3))
       (: LEX2 (#INTADDFACTOR (FIRST (FIRST LEX3)) (* EX3 (REST (POP LEX3))) LEX2)))))))
% The pair (EX1 . EX2) added to the list LEX1, its exponent raised when  %
% the base is there already (LEX2 searches for it).                      %
PUTD (#INTADDFACTOR (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX2 LEX1)
  (LOOP
    ((EMPTY LEX2) (ADJOIN (ADJOIN EX1 EX2) LEX1))
    ((= (FIRST (FIRST LEX2)) EX1) (REPLACER (FIRST LEX2) (+ (REST (FIRST LEX2)) EX2)) LEX1)
    (: LEX2 (REST LEX2)))))
% The product of the powers of a list of (base . exponent). %
PUTD (#INTDENPROD (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (MKPROD (REVERSE LEX2)))
    (PUSH (COND ((EQ (REST (FIRST LEX1)) 1) (FIRST (FIRST LEX1))) ((LIST (' ^) (FIRST (FIRST LEX1)) (REST (FIRST LEX1))))) LEX2)
    (POP LEX1))))
% A polynomial of degree 3 or more with numeric coefficients split at    %
% its rational roots P/Q (P dividing the constant term, Q the leading    %
% coefficient, both below 2000), down to a quadratic:                   %
% (constant (base . multiplicity) ...),                                  %
% the bases Q*v - P and what is left; FALSE when nothing splits.         %
% EX1 is the polynomial and LEX1 its coefficients, highest first (then   %
% scaled and divided), LEX2 a scan of them or #INTSQUAREFREE's answer,   %
% EX2 the factor taken out, EX3 their content, EX4 the root found, EX5   %
% TRUE when no root is left, LEX3 the (base . multiplicity) pairs so     %
% far.                                                                   %
PUTD (#INTSPLIT (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4 EX5 LEX3)
  ((NOT (SUM EX1)) FALSE)
  (: LEX1 (#INTCOEFFS (EXPAND EX1)))
  ((OR (NOT LEX1) (< (LENGTH LEX1) 4)) FALSE)
  ((GETD (' #FASPLIT)) (#FASPLIT EX1))
  % integer coefficients without content; EX2 the factor taken out %
  (: EX2 1)
  (: LEX2 LEX1)
  (LOOP ((EMPTY LEX2)) (: EX2 (LCM EX2 (#NUMD (POP LEX2)))))
  (: LEX1 (#INTSCALE LEX1 EX2))
  (: EX3 0)
  (: LEX2 LEX1)
  (LOOP ((EMPTY LEX2)) (: EX3 (GCD EX3 (POP LEX2))))
  (((NEGATIVE (FIRST LEX1)) (: EX3 (- EX3))))
  (: LEX1 (#INTSCALE LEX1 (/ 1 EX3)))
  (: EX2 (/ EX3 EX2))
  (LOOP
    ((< (LENGTH LEX1) 3))
    (((ZERO (FIRST (LASTNODE LEX1)))
       (: LEX1 (REVERSE (REST (REVERSE LEX1))))
       (: LEX3 (#INTADDFACTOR INDET 1 LEX3)))
     ((NOT (: EX4 (#INTROOT LEX1)))
       (: EX5 TRUE)
       (: LEX2 (#INTSQUAREFREE LEX1))
       (((IDENTITY LEX2)
          (: LEX3 (#INTADDFACTOR (#INTPOLY (FIRST LEX2)) 1 LEX3))
          (: LEX1 (SECOND LEX2)))))
     (: LEX3 (#INTADDFACTOR (- (* (#NUMD EX4) INDET) (#NUMN EX4)) 1 LEX3))
     (: LEX1 (#INTSCALE (#INTDIVROOT LEX1 EX4) (/ 1 (#NUMD EX4)))))
    ((IDENTITY EX5)))
  ((EMPTY LEX3) FALSE)
  ((EMPTY (REST LEX1)) (ADJOIN (* EX2 (FIRST LEX1)) LEX3))
  (ADJOIN EX2 (#INTADDFACTOR (#INTPOLY LEX1) 1 LEX3))))
% A polynomial (integer coefficients LEX1, no rational root) with a    %
% repeated factor: (G Q) with LEX1 = G*Q, both primitive, G the gcd with %
% the derivative; FALSE for a square-free one.                           %
% EX1 is the polynomial, EX2 its gcd with the derivative and then G, EX3 %
% PDIV's answer and then Q.                                              %
PUTD (#INTSQUAREFREE (FUNCTION (LEX1 EX1 EX2 EX3)
  (: EX1 (#INTPOLY LEX1))
  (: EX2 (PGCD EX1 (DIF1 EX1 INDET) INDET))
  ((FREE EX2 INDET) FALSE)
  (: EX2 (#INTPRIMITIVE (#INTCOEFFS (EXPAND EX2))))
  ((NOT EX2) FALSE)
  (: EX3 (PDIV EX1 (#INTPOLY EX2) INDET))
  ((NOT (EQ (REST EX3) 0)) FALSE)
  (: EX3 (#INTPRIMITIVE (#INTCOEFFS (EXPAND (FIRST EX3)))))
  ((NOT EX3) FALSE)
  (LIST EX2 EX3)))
% Numeric coefficients made integers without content, the leading one    %
% positive.                                                                %
% LEX1 holds the coefficients, LEX2 a scan of them, EX1 the lcm of their   %
% denominators and EX2 their content.                                      %
PUTD (#INTPRIMITIVE (FUNCTION (LEX1 LEX2 EX1 EX2)
  ((EMPTY LEX1) FALSE)
  (: EX1 1)
  (: LEX2 LEX1)
  (LOOP ((EMPTY LEX2)) (: EX1 (LCM EX1 (#NUMD (POP LEX2)))))
  (: LEX1 (#INTSCALE LEX1 EX1))
  (: EX2 0)
  (: LEX2 LEX1)
  (LOOP ((EMPTY LEX2)) (: EX2 (GCD EX2 (POP LEX2))))
  (((NEGATIVE (FIRST LEX1)) (: EX2 (- EX2))))
  (#INTSCALE LEX1 (/ 1 EX2))))
% The coefficients of a polynomial, highest degree first, when they are %
% all numbers; FALSE otherwise.                                          %
% EX1 is the polynomial (later a scan of the pairs), LEX1 its terms and  %
% then the coefficients made, LEX2 the terms' (degree . coefficient)     %
% pairs (FAIL for a term that is none), EX2 a pair and then the degree   %
% being summed, EX3 the highest degree and EX4 the coefficient being     %
% summed.                                                                %
PUTD (#INTCOEFFS (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4)
  (: LEX1 (LISTSUM EX1))
  (: EX3 0)
  (LOOP
    ((EMPTY LEX1))
    (: EX2 (DEGCOEF (FIRST LEX1)))
    (((EQ EX2 TRUE) (: EX2 (ADJOIN 0 (FIRST LEX1)))))
    ((NOT (AND EX2 (INTEGER (FIRST EX2)) (NOT (NEGATIVE (FIRST EX2))) (NUMBER (REST EX2)))) (: LEX2 (' FAIL)))
    (PUSH EX2 LEX2)
    (((> (FIRST EX2) EX3) (: EX3 (FIRST EX2))))
    (POP LEX1))
  ((EQ LEX2 (' FAIL)) FALSE)
  (: LEX1 FALSE)
  (: EX2 0)
  (LOOP
    (: EX4 0)
    (: EX1 LEX2)
    (LOOP
      ((EMPTY EX1))
      (((EQ (FIRST (FIRST EX1)) EX2) (: EX4 (+ EX4 (REST (FIRST EX1))))))
      (POP EX1))
    (PUSH EX4 LEX1)
    ((EQ EX2 EX3) LEX1)
    (: EX2 (+ EX2 1)))))
PUTD (#INTSCALE (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (* EX1 (POP LEX1)) LEX2))))
PUTD (#INTPOLY (FUNCTION (LEX1 EX1)
  (: EX1 0)
  (LOOP
    ((EMPTY LEX1) EX1)
    (: EX1 (+ (* EX1 INDET) (POP LEX1))))))
% A rational root of integer coefficients LEX1, or FALSE. LEX2 holds the %
% divisors of the leading coefficient and LEX3 those of the constant     %
% term still to try, EX1 the current one of these, LEX4 the first still  %
% to try against it and EX2 the candidate root P/Q.                      %
PUTD (#INTROOT (FUNCTION (LEX1 LEX2 LEX3 LEX4 EX1 EX2)
  (: LEX2 (#INTDIVISORS (FIRST LEX1)))
  (: LEX3 (#INTDIVISORS (FIRST (LASTNODE LEX1))))
  (LOOP
    ((EMPTY LEX3) FALSE)
    (: EX1 (POP LEX3))
    (: LEX4 LEX2)
    (LOOP
      ((EMPTY LEX4))
      (: EX2 (/ EX1 (POP LEX4)))
      ((ZERO (#INTHORNER LEX1 EX2)))
      ((ZERO (#INTHORNER LEX1 (- EX2))) (: EX2 (- EX2)))
      (: EX2 FALSE))
    ((IDENTITY EX2) EX2))))
PUTD (#INTHORNER (FUNCTION (LEX1 EX1 EX2)
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1) EX2)
    (: EX2 (+ (* EX2 EX1) (POP LEX1))))))
% The quotient of the polynomial LEX1 by v - EX1 (synthetic division).   %
% LEX2 collects the quotient's coefficients, last first, and EX2 is the  %
% current one.                                                           %
PUTD (#INTDIVROOT (FUNCTION (LEX1 EX1 LEX2 EX2)
  (: EX2 0)
  (LOOP
    ((EMPTY (REST LEX1)) (REVERSE LEX2))
    (: EX2 (+ (* EX2 EX1) (POP LEX1)))
    (PUSH EX2 LEX2))))
PUTD (#INTDIVISORS (FUNCTION (EX1 LEX1 EX2)
  (: EX1 (ABS EX1))
  (: EX2 1)
  (LOOP
    ((OR (> EX2 EX1) (> EX2 2000)) LEX1)
    (((ZERO (MOD EX1 EX2)) (PUSH EX2 LEX1)))
    (: EX2 (+ EX2 1)))))
% N/B^K for a linear base B = A*v + C and N of degree below K: with     %
% T = B, v = (T - C)/A, N becomes a polynomial in T whose terms over T^K %
% integrate one by one, each a power of B or, for T^-1, LNABS(B); all    %
% over A.                                                                 %
% EX1 is N, EX2 is B and EX3 is K, EX4 is A and EX5 is C, LEX1 the terms  %
% of N in T, EX7 the current term and then its power of T over T^K, EX6   %
% its (degree . coefficient), LEX2 the integrated terms.                  %
PUTD (#INTLINBASE (FUNCTION (EX1 EX2 EX3 EX4 EX5 LEX1 LEX2 EX6 EX7)
  (: EX4 (DIF1 EX2 INDET))
  (: EX5 (EXPD (- EX2 (* EX4 INDET))))
  (: LEX1 (LISTSUM (EXPAND (EVSUB EX1 INDET (/ (- (' #T) EX5) EX4)))))
  (LOOP
    ((EMPTY LEX1) (/ (MKSUM (ADDLIST LEX2)) EX4))
    (: EX7 (POP LEX1))
    (: EX6 (#TDEGCOEF EX7))
    ((NOT EX6) FALSE)
    (((EQ EX6 TRUE) (: EX6 (ADJOIN 0 EX7))))
    (: EX7 (- (FIRST EX6) EX3))
    (PUSH (* (REST EX6) (COND ((EQ EX7 -1) (LNABS EX2)) ((/ (^ EX2 (+ EX7 1)) (+ EX7 1))))) LEX2))))
PUTD (#TDEGCOEF (FUNCTION (EX1 INDET) (: INDET (' #T)) (DEGCOEF EX1)))
% The degree in v of a polynomial, FALSE for anything else. %
PUTD (#INTDEGREE (FUNCTION (EX1 EX2)
  ((FREE EX1 INDET) 0)
  (: EX2 (PHIGH EX1 INDET))
  ((NOT EX2) FALSE)
  ((INTEGER (FIRST EX2)) (FIRST EX2))))
PUTD (#INTEXPANDED (FUNCTION (EX1 EX2) (INT (/ EX1 EX2) INDET)))
% PARFRAC, which breaks through ZEROBREAK when the factors share a      %
% divisor: then no result. So is a decomposition that is no sum.         %
PUTD (#INTPARFRAC (FUNCTION (EX1 ZEROBREAK EX2 DENDEN NUMNUM)
  (: ZEROBREAK FALSE)
  (: EX2 (CATCH (' ZEROBREAK) (LIST (' #OK) (PARFRAC EX1 INDET))))
  ((NOT (AND (NOT (ATOM EX2)) (EQ (FIRST EX2) (' #OK)))) FALSE)
  (: EX2 (SECOND EX2))
  ((NOT (SUM EX2)) FALSE)
  (#INTTERMS (REST EX2))))
% N/B^K with N of lower degree than B (of degree EX4). EX1 is N, EX2 is  %
% B and EX3 is K, EX5 is B' (later the integral of B^-K), LEX1 the       %
% (quotient . remainder) of N by B', EX6 the logarithm or power term.    %
PUTD (#INTPROPER (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 LEX1)
  (: EX5 (DIF1 EX2 INDET))
  ((EQ EX4 1) (* EX1 (INTPWR+ (- EX3) (LISTSUM EX2))))
  (: LEX1 (PDIV EX1 EX5 INDET))
  ((NOT (FREE (FIRST LEX1) INDET)) FALSE)
  (: EX6 (COND ((EQ EX3 1) (LNABS EX2)) ((/ (^ EX2 (- 1 EX3)) (- 1 EX3)))))
  (: EX6 (* (FIRST LEX1) EX6))
  ((EQ (REST LEX1) 0) EX6)
  ((EQ EX4 2)
    (: EX5 (INTPWR+ (- EX3) (LISTSUM EX2)))
    ((NOT EX5) FALSE)
    (+ EX6 (* (REST LEX1) EX5)))
  ((NOT (EQ (#INTDEGREE EX1) (- EX4 1))) FALSE)
  (+ EX6 (INT (/ (REST LEX1) (^ EX2 EX3)) INDET))))

% The INT table. %
EVAL ((PUT (' INT) (' DIF) (' INTDIF)))
EVAL ((PUT (' INT) (' ATAN) (' INTATAN)))
EVAL ((PUT (' INT) (' ASIN) (' INTASIN)))
EVAL ((PUT (' INT) (' LOG) (' INTLOG)))
EVAL ((PUT (' INT) (' ERF) (' INTERF)))
EVAL ((PUT (' INT) (' EI) (' INTEI)))
EVAL ((PUT (' INT) (' *) (' INT*)))
EVAL ((PUT (' INT) (' +) (' INT+)))
EVAL ((PUT (' INT) (' ^) (' INT^)))
EVAL ((PUT (' INT) (' SIN) (' INTSIN)))
EVAL ((PUT (' INT) (' COS) (' INTCOS)))
% Powers of a function. %
EVAL ((PUT (' INTPWR) (' LOG) (' INTPWRLOG)))
EVAL ((PUT (' INTPWR) (' SIN) (' INTPWRSIN)))
EVAL ((PUT (' INTPWR) (' COS) (' INTPWRCOS)))
EVAL ((PUT (' INTPWR) (' +) (' INTPWR+)))
% A power of the variable times a function. %
EVAL ((PUT (' INTMONTMS) (' ^) (' "INTMONTMS^")))
EVAL ((PUT (' INTMONTMS) (' ATAN) (' INTMONTMSATAN)))
EVAL ((PUT (' INTMONTMS) (' LOG) (' INTMONTMSLOG)))
EVAL ((PUT (' INTMONTMS) (' ERF) (' INTMONTMSERF)))
EVAL ((PUT (' INTMONTMS) (' EI) (' INTMONTMSEI)))
EVAL ((PUT (' INTMONTMS) (' SIN) (' INTMONTMSSIN)))
EVAL ((PUT (' INTMONTMS) (' COS) (' INTMONTMSCOS)))
EVAL ((PUT (' INTMONTMS) (' DIF) (' INTMONTMSDIF)))
% A power of a function times a function. %
EVAL ((PUT (' INTPWRTMS) (' SIN) (' INTPWRTMSSIN)))
% An exponential times a function. %
EVAL ((PUT (' INTEXPTMS) (' LOG) (' INTEXPTMSLOG)))
EVAL ((PUT (' INTEXPTMS) (' ERF) (' INTEXPTMSERF)))
EVAL ((PUT (' INTEXPTMS) (' EI) (' INTEXPTMSEI)))
EVAL ((PUT (' INTEXPTMS) (' SIN) (' INTEXPTMSSIN)))
EVAL ((PUT (' INTEXPTMS) (' COS) (' INTEXPTMSCOS)))
STOPLOAD FALSE
