% The elementary functions: SIN, COS, TAN, COT, SEC, CSC, their inverses  %
% ASIN, ACOS, ATAN, the logarithm LOG (always with its base), LN and EXP, %
% their rules in the dispatch tables, the commands TRGEXPD and LOGEXPD.   %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop.       %
% Needs the simplifier (simplify.lsp) and the number forms (forms.lsp).   %
% Flags: TRGEXPD selects the trigonometric identities, LOGEXPD the        %
% logarithmic ones, both by divisor and sign (POSMULT, NEGMULT); TRGSQ    %
% negative rewrites powers of SIN through 1 - COS^2; PBRCH permits the    %
% principal values of LOG. A function with no rule left stays a form.     %

% An angle whose sign the trigonometric functions take out: one with a   %
% negative coefficient, or a sum whose first term that is no number has  %
% one, so that X - Y and Y - X do not both stay.                         %
PUTD (#NEGARG (FUNCTION (EX1)
  ((NEGCOEF EX1))
  ((NOT (SUM EX1)) FALSE)
  ((NUMBER (SECOND EX1)) (NEGCOEF (THIRD EX1)))
  (NEGCOEF (SECOND EX1))))
% The negative of an angle; a sum is negated term by term, whatever the  %
% flags say about distributing -1.                                       %
PUTD (#NEG (FUNCTION (EX1 LEX1 LEX2)
  ((NOT (SUM EX1)) (- EX1))
  (: LEX1 (REST EX1))
  (LOOP
    ((EMPTY LEX1) (MKSUM (REVERSE LEX2)))
    (: LEX2 (ADJOIN (- (FIRST LEX1)) LEX2))
    (: LEX1 (REST LEX1)))))
% A list whose head the functions map over (equations and rows). %
PUTD (#MAPPED (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (MEMBER (FIRST EX1) MAPFUN))))
% EX1 is (EX2 EX3): the function EX2 applied to EX3 alone. %
PUTD (#APPLIED (FUNCTION (EX1 EX2 EX3) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) EX2) (= (SECOND EX1) EX3) (EMPTY (RREST EX1)))))

% Exact values. An angle that is a multiple of #PI/12 is counted in      %
% twelfths of #PI, modulo 24; other angles give FALSE.                   %
PUTD (#PIMULT (FUNCTION (EX1 EX2 EX3)
  ((EQ EX1 0) 0)
  ((EQ EX1 (' #PI)) 12)
  ((NOT (AND (PRODUCT EX1) (EQ (CODIV EX1) (' #PI)))) FALSE)
  (: EX2 (COEFF EX1))
  ((NOT (NUMBER EX2)) FALSE)
  (: EX3 (#NUMD EX2))
  ((NOT (ZERO (MOD 12 EX3))) FALSE)
  (MOD (* (#NUMN EX2) (QUOTIENT 12 EX3)) 24)))
% SIN of EX1 twelfths of #PI, or with EX2 set its reciprocal, when it is %
% rational or a square root over 2; FALSE otherwise and at a pole.       %
PUTD (#SINK (FUNCTION (EX1 EX2 EX3)
  (: EX3 1)
  (((NOT (< EX1 12)) (: EX1 (- EX1 12)) (: EX3 -1)))
  (((> EX1 6) (: EX1 (- 12 EX1))))
  ((ZERO EX1) (AND (NOT EX2) 0))
  ((EQ EX1 6) EX3)
  ((EQ EX1 2) (COND (EX2 (* 2 EX3)) ((/ EX3 2))))
  ((EQ EX1 3) (COND (EX2 (* EX3 (SQRT 2))) ((/ (* EX3 (SQRT 2)) 2))))
  ((EQ EX1 4) (COND (EX2 (/ (* 2 EX3) (SQRT 3))) ((/ (* EX3 (SQRT 3)) 2))))))
% The value of the function EX1 at EX2 twelfths of #PI, FALSE where it   %
% is not known or the function has a pole.                               %
% EX3 and EX4 are the SIN and COS there.                                 %
PUTD (#TRGVAL (FUNCTION (EX1 EX2 EX3 EX4)
  ((EQ EX1 (' SIN)) (#SINK EX2))
  ((EQ EX1 (' COS)) (#SINK (MOD (+ EX2 6) 24)))
  ((EQ EX1 (' CSC)) (#SINK EX2 TRUE))
  ((EQ EX1 (' SEC)) (#SINK (MOD (+ EX2 6) 24) TRUE))
  (: EX3 (#SINK EX2))
  (: EX4 (#SINK (MOD (+ EX2 6) 24)))
  ((NOT (AND EX3 EX4)) FALSE)
  ((EQ EX1 (' TAN)) ((NOT (EQ EX4 0)) (/ EX3 EX4)))
  ((NOT (EQ EX3 0)) (/ EX4 EX3))))

% #E^(#I*X), the kernel of the exponential forms of SIN and COS. %
PUTD (#EIX (FUNCTION (EX1) (^ (' #E) (* (' #I) EX1))))

% The six trigonometric functions. Each maps over equations and rows,    %
% takes the sign out of its argument (odd) or drops it (even), knows its %
% values at multiples of #PI/12, is rewritten when its TRGEXPD family    %
% asks for it, and otherwise goes by the head of its argument (SIMPU).   %
PUTD (SIN (FUNCTION (EX1 EX2)
  ((#MAPPED EX1) (SIMPU (' SIN) EX1))
  ((#NEGARG EX1) (- (SIN (#NEG EX1))))
  ((AND (: EX2 (#PIMULT EX1)) (#TRGVAL (' SIN) EX2)))
  ((POSMULT TRGEXPD 7) (* (/ (' #I) 2) (- (#EIX (- EX1)) (#EIX EX1))))
  (SIMPU (' SIN) EX1)))
PUTD (COS (FUNCTION (EX1 EX2)
  ((#MAPPED EX1) (SIMPU (' COS) EX1))
  ((#NEGARG EX1) (COS (#NEG EX1)))
  ((AND (: EX2 (#PIMULT EX1)) (#TRGVAL (' COS) EX2)))
  ((POSMULT TRGEXPD 7) (/ (+ (#EIX EX1) (#EIX (- EX1))) 2))
  (SIMPU (' COS) EX1)))
PUTD (TAN (FUNCTION (EX1 EX2)
  ((#MAPPED EX1) (SIMPU (' TAN) EX1))
  ((#NEGARG EX1) (- (TAN (#NEG EX1))))
  ((AND (: EX2 (#PIMULT EX1)) (#TRGVAL (' TAN) EX2)))
  ((POSMULT TRGEXPD 2) (/ (SIN EX1) (COS EX1)))
  (SIMPU (' TAN) EX1)))
PUTD (COT (FUNCTION (EX1 EX2)
  ((#MAPPED EX1) (SIMPU (' COT) EX1))
  ((#NEGARG EX1) (- (COT (#NEG EX1))))
  ((AND (: EX2 (#PIMULT EX1)) (#TRGVAL (' COT) EX2)))
  ((POSMULT TRGEXPD 2) (/ (COS EX1) (SIN EX1)))
  (SIMPU (' COT) EX1)))
PUTD (SEC (FUNCTION (EX1 EX2)
  ((#MAPPED EX1) (SIMPU (' SEC) EX1))
  ((#NEGARG EX1) (SEC (#NEG EX1)))
  ((AND (: EX2 (#PIMULT EX1)) (#TRGVAL (' SEC) EX2)))
  ((POSMULT TRGEXPD 2) (^ (COS EX1) -1))
  (SIMPU (' SEC) EX1)))
PUTD (CSC (FUNCTION (EX1 EX2)
  ((#MAPPED EX1) (SIMPU (' CSC) EX1))
  ((#NEGARG EX1) (- (CSC (#NEG EX1))))
  ((AND (: EX2 (#PIMULT EX1)) (#TRGVAL (' CSC) EX2)))
  ((POSMULT TRGEXPD 2) (^ (SIN EX1) -1))
  (SIMPU (' CSC) EX1)))

% SIN and COS of a sum: the addition formulas (TRGEXPD 5 negative). The  %
% rest of the sum arrives rebuilt, so long sums expand term by term.     %
PUTD ("SIN+" (FUNCTION (EX1 EX2) ((NEGMULT TRGEXPD 5) (+ (* (SIN EX1) (COS EX2)) (* (COS EX1) (SIN EX2))))))
PUTD ("COS+" (FUNCTION (EX1 EX2) ((NEGMULT TRGEXPD 5) (- (* (COS EX1) (COS EX2)) (* (SIN EX1) (SIN EX2))))))
% SIN and COS of N*X, N an integer above 1 (TRGEXPD 3 negative), by the  %
% recurrence F((k+1)X) = 2*COS(X)*F(kX) - F((k-1)X): SIN(NX) comes out   %
% as SIN(X) times a polynomial in COS(X), COS(NX) as a polynomial in     %
% COS(X). Kept iterative: EX1 and EX2 hold F(kX) and F((k-1)X), starting %
% from F(X) and F(0); EX3 is N and EX4 the angle X.                      %
PUTD ("SIN*" (FUNCTION (EX1 EX2) ((AND (INTEGER EX1) (> EX1 1) (NEGMULT TRGEXPD 3)) (#MULTANGLE (SIN EX2) 0 EX1 EX2))))
PUTD ("COS*" (FUNCTION (EX1 EX2) ((AND (INTEGER EX1) (> EX1 1) (NEGMULT TRGEXPD 3)) (#MULTANGLE (COS EX2) 1 EX1 EX2))))
% EX1 and EX2 are F(kX) and F((k-1)X), EX3 is N and EX4 is X, EX5 is     %
% 2*COS(X), EX6 is k and EX7 is F((k+1)X).                               %
PUTD (#MULTANGLE (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  (: EX5 (* 2 (COS EX4)))
  (: EX6 1)
  (LOOP
    ((EQ EX6 EX3) EX1)
    (: EX7 (- (* EX5 EX1) EX2))
    (: EX2 EX1)
    (: EX1 EX7)
    (: EX6 (+ EX6 1)))))
% SIN and COS of an inverse function. %
PUTD (SINATAN (FUNCTION (EX1) (* EX1 (^ (+ 1 (^ EX1 2)) (/ -1 2)))))
PUTD (COSATAN (FUNCTION (EX1) (^ (+ 1 (^ EX1 2)) (/ -1 2))))
PUTD (COSASIN (FUNCTION (EX1) (^ (- 1 (^ EX1 2)) (/ 1 2))))

% Products. A function times a power of its reciprocal cancels; with     %
% TRGEXPD 5 positive a product of SIN and COS becomes a sum.             %
% EX1 times the reciprocal function EX2 of EX3, or a positive power of it.%
PUTD (#RECIPROCAL (FUNCTION (EX1 EX2 EX3)
  ((#APPLIED EX1 EX2 EX3) 1)
  ((AND (POWER EX1) (NUMBER (THIRD EX1)) (NOT (NEGCOEF (THIRD EX1))) (#APPLIED (SECOND EX1) EX2 EX3))
    (^ (SECOND EX1) (- (THIRD EX1) 1)))))
% The function EX1 of EX2 times EX3, when EX3 is SIN or COS of an angle. %
% EX4 and EX5 are the function and the angle of EX3, EX6 the difference  %
% of the angles.                                                         %
PUTD (#PRODSUM (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6)
  ((OR (ATOM EX3) (NOT (MEMBER (FIRST EX3) (' (SIN COS)))) (NOT (EMPTY (RREST EX3)))) FALSE)
  (: EX4 (FIRST EX3))
  (: EX5 (SECOND EX3))
  (: EX6 (+ EX2 (#NEG EX5)))
  ((EQ EX1 EX4)
    ((EQ EX1 (' SIN)) (#HALFSUM (COS EX6) (- (COS (+ EX2 EX5)))))
    (#HALFSUM (COS EX6) (COS (+ EX2 EX5))))
  ((EQ EX1 (' SIN)) (#HALFSUM (SIN (+ EX2 EX5)) (SIN EX6)))
  (#HALFSUM (SIN (+ EX2 EX5)) (- (SIN EX6)))))
% EX1/2 + EX2/2, halved term by term also while a product distributes   %
% with NUMNUM and DENNUM off.                                            %
PUTD (#HALFSUM (FUNCTION (EX1 EX2) (+ (/ EX1 2) (/ EX2 2))))
PUTD ("*SIN" (FUNCTION (EX1 EX2) ((#RECIPROCAL EX1 (' CSC) EX2)) ((POSMULT TRGEXPD 5) (#PRODSUM (' SIN) EX2 EX1))))
PUTD ("*COS" (FUNCTION (EX1 EX2) ((#RECIPROCAL EX1 (' SEC) EX2)) ((POSMULT TRGEXPD 5) (#PRODSUM (' COS) EX2 EX1))))
PUTD ("*TAN" (FUNCTION (EX1 EX2) (#RECIPROCAL EX1 (' COT) EX2)))
PUTD ("*COT" (FUNCTION (EX1 EX2) (#RECIPROCAL EX1 (' TAN) EX2)))
PUTD ("*SEC" (FUNCTION (EX1 EX2) (#RECIPROCAL EX1 (' COS) EX2)))
PUTD ("*CSC" (FUNCTION (EX1 EX2) (#RECIPROCAL EX1 (' SIN) EX2)))

% Powers. With TRGEXPD 2 negative a negative power becomes a positive    %
% power of the reciprocal function. A positive integer power N of SIN or %
% COS becomes a sum of multiple angles when products go to sums (TRGEXPD %
% 5 positive); through the double angle (3 positive) the same for an    %
% even N, while an odd one keeps a factor SIN or COS. With TRGSQ         %
% negative, SIN^N becomes SIN^(N-2)*(1 - COS^2).                         %
PUTD (#RECIPPOW (FUNCTION (EX1 EX2 EX3) ((AND (NEGCOEF EX1) (NEGMULT TRGEXPD 2)) (^ (LIST EX2 EX3) (- EX1)))))
% F(X)^N (F, N, X are EX1, EX2, EX3) for N > 1 as a sum over K of        %
% binomial(N, K)*G((N-2K)*X)/2^(N-1), with alternating signs for SIN: G  %
% is SIN for SIN and an odd N, else COS, and an even N adds the constant %
% binomial(N, N/2)/2^N.                                                  %
% EX4 is G, EX8 is 1/2^(N-1), EX5 the sum so far, EX6 is K, EX7 is       %
% binomial(N, K) and EX9 is N - 2K.                                      %
PUTD (#POWSUM (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8 EX9)
  (: EX4 (COND ((AND (EQ EX1 (' SIN)) (NOT (EVEN EX2))) (' SIN)) ((' COS))))
  (: EX8 (/ 1 (EXPT 2 (- EX2 1))))
  (: EX5 0)
  (: EX6 0)
  (: EX7 1)
  (LOOP
    (: EX9 (- EX2 (* 2 EX6)))
    ((NOT (POSITIVE EX9)))
    (: EX5 (+ EX5 (* EX8 EX7 (#POWSIGN EX1 EX2 EX6) (APPLY EX4 (LIST (* EX9 EX3))))))
    (: EX7 (QUOTIENT (* EX7 (- EX2 EX6)) (+ EX6 1)))
    (: EX6 (+ EX6 1)))
  ((ZERO EX9) (+ EX5 (* EX8 (/ EX7 2))))
  EX5))
PUTD (#POWSIGN (FUNCTION (EX1 EX2 EX3) ((EQ EX1 (' COS)) 1) ((EVEN (- (QUOTIENT EX2 2) EX3)) 1) -1))
% The reduction of EX1(EX3)^EX2 by the TRGEXPD setting, or FALSE. %
PUTD (#POWREDUCE (FUNCTION (EX1 EX2 EX3)
  ((POSMULT TRGEXPD 5) (#POWSUM EX1 EX2 EX3))
  ((NOT (POSMULT TRGEXPD 3)) FALSE)
  ((EVEN EX2) (#POWSUM EX1 EX2 EX3))
  (* (LIST EX1 EX3) (#POWSUM EX1 (- EX2 1) EX3))))
PUTD (BASESIN (FUNCTION (EX1 EX2)
  ((#RECIPPOW EX1 (' CSC) EX2))
  ((NOT (AND (INTEGER EX1) (> EX1 1))) FALSE)
  ((#POWREDUCE (' SIN) EX1 EX2))
  ((AND (INTEGER TRGSQ) (NEGATIVE TRGSQ))
    (: EX1 (- EX1 2))
    (* (COND ((ZERO EX1) 1) ((^ (LIST (' SIN) EX2) EX1))) (- 1 (^ (LIST (' COS) EX2) 2))))))
PUTD (BASECOS (FUNCTION (EX1 EX2)
  ((#RECIPPOW EX1 (' SEC) EX2))
  ((AND (INTEGER EX1) (> EX1 1)) (#POWREDUCE (' COS) EX1 EX2))))
PUTD (BASETAN (FUNCTION (EX1 EX2) (#RECIPPOW EX1 (' COT) EX2)))
PUTD (BASECOT (FUNCTION (EX1 EX2) (#RECIPPOW EX1 (' TAN) EX2)))
PUTD (BASESEC (FUNCTION (EX1 EX2) (#RECIPPOW EX1 (' COS) EX2)))
PUTD (BASECSC (FUNCTION (EX1 EX2) (#RECIPPOW EX1 (' SIN) EX2)))

% The inverse functions: odd symmetry (ACOS(-X) = #PI - ACOS(X)), the    %
% values at 0, 1/2 and 1, else the form.                                 %
PUTD (ASIN (FUNCTION (EX1)
  ((#MAPPED EX1) (SIMPU (' ASIN) EX1))
  ((NEGCOEF EX1) (- (ASIN (- EX1))))
  ((EQ EX1 0) 0)
  ((EQ EX1 1) (/ (' #PI) 2))
  ((= EX1 (' (^ 2 -1))) (/ (' #PI) 6))
  (SIMPU (' ASIN) EX1)))
PUTD (ACOS (FUNCTION (EX1)
  ((#MAPPED EX1) (SIMPU (' ACOS) EX1))
  ((NEGCOEF EX1) (- (' #PI) (ACOS (- EX1))))
  ((EQ EX1 0) (/ (' #PI) 2))
  ((EQ EX1 1) 0)
  ((= EX1 (' (^ 2 -1))) (/ (' #PI) 3))
  (SIMPU (' ACOS) EX1)))
PUTD (ATAN (FUNCTION (EX1)
  ((#MAPPED EX1) (SIMPU (' ATAN) EX1))
  ((NEGCOEF EX1) (- (ATAN (- EX1))))
  ((EQ EX1 0) 0)
  ((EQ EX1 1) (/ (' #PI) 4))
  (SIMPU (' ATAN) EX1)))

% The logarithm of EX1 to the base EX2 (LOGBAS when missing). Order:     %
% equations and rows; the principal values (PBRCH); the change to base   %
% LOGBAS (LOGEXPD 2 positive); a complex argument through ATAN (TRGEXPD  %
% 7 negative); the LOG table by the head of the argument (each rule gets %
% the argument's parts and then the base); else the form (LOG EX1 EX2).  %
PUTD (LOG (FUNCTION (EX1 EX2)
  (((NOT EX2) (: EX2 LOGBAS)))
  ((#MAPPED EX1) ((#LOGRULE EX1 EX2)) (#MAPLOG EX1 EX2))
  ((#LOGVAL EX1 EX2))
  ((AND (POSMULT LOGEXPD 2) (NOT (= EX2 LOGBAS))) (/ (LOG EX1 LOGBAS) (LOG EX2 LOGBAS)))
  ((AND (NEGMULT TRGEXPD 7) (EQ EX2 (' #E)) (#LOGATAN EX1)))
  ((ATOM EX1) (LIST (' LOG) EX1 EX2))
  ((#LOGRULE EX1 EX2))
  (LIST (' LOG) EX1 EX2)))
PUTD (LN (FUNCTION (EX1) (LOG EX1 (' #E))))
PUTD (EXP (FUNCTION (EX1) (^ (' #E) EX1)))
PUTD (#LOGRULE (FUNCTION (EX1 EX2) (APPLY (GET (' LOG) (FIRST EX1)) (APPEND (#ARGEX EX1) (LIST EX2)))))
% EX1 is the equation or row and EX2 the base, LEX1 its elements still   %
% to do and LEX2 their logarithms, last first.                           %
PUTD (#MAPLOG (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX1 (REST EX1))
  (LOOP
    ((EMPTY LEX1) (ADJOIN (FIRST EX1) (REVERSE LEX2)))
    (: LEX2 (ADJOIN (LOG (FIRST LEX1) EX2) LEX2))
    (: LEX1 (REST LEX1)))))
% Principal values, only while PBRCH is set: LOG of 1, of the base and   %
% its powers, of an integer power of an integer base, of -1, #I and -#I, %
% and of a negative number (LOG(-N) = LOG(N) + LOG(-1)).                  %
PUTD (#LOGVAL (FUNCTION (EX1 EX2 EX3)
  ((NOT PBRCH) FALSE)
  ((EQ EX1 1) 0)
  ((= EX1 EX2) 1)
  ((AND (POWER EX1) (= (SECOND EX1) EX2)) (THIRD EX1))
  ((AND (INTEGER EX2) (> EX2 1) (: EX3 (#ILOG EX1 EX2))) EX3)
  ((: EX3 (#LNVAL EX1)) ((EQ EX2 (' #E)) EX3) (/ EX3 (LOG EX2 (' #E))))
  ((AND (NUMBER EX1) (NEGCOEF EX1)) (+ (LOG (- EX1) EX2) (LOG -1 EX2)))))
% K with B^K = N for an integer or reciprocal N and an integer B > 1. %
PUTD (#ILOG (FUNCTION (EX1 EX2 EX3)
  ((RECIP EX1) (: EX3 (#ILOG (SECOND EX1) EX2)) (AND EX3 (- EX3)))
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1))) FALSE)
  (: EX3 0)
  (LOOP
    ((EQ EX1 1) EX3)
    ((NOT (ZERO (MOD EX1 EX2))) FALSE)
    (: EX1 (QUOTIENT EX1 EX2))
    (: EX3 (+ EX3 1)))))
% The natural logarithms of -1, #I and -#I. %
PUTD (#LNVAL (FUNCTION (EX1)
  ((EQ EX1 -1) (* (' #I) (' #PI)))
  ((EQ EX1 (' #I)) (/ (* (' #I) (' #PI)) 2))
  ((= EX1 (' (* -1 #I))) (/ (* (' #I) (' #PI)) -2))))
% LN(A + #I*B) = LN(A^2 + B^2)/2 + #I*ATAN(B/A), for a sum whose terms    %
% split into a real part A and an imaginary part #I*B, both non-zero.    %
% EX1 is the sum and LEX1 its terms still to split, EX2 the current one   %
% (then its part over #I), EX3 is A and EX4 is B.                         %
PUTD (#LOGATAN (FUNCTION (EX1 LEX1 EX2 EX3 EX4)
  ((NOT (SUM EX1)) FALSE)
  (: LEX1 (REST EX1))
  (: EX3 0)
  (: EX4 0)
  % the loop ends with FALSE at a term that is neither real nor imaginary %
  ((NOT (LOOP
    ((EMPTY LEX1) TRUE)
    (: EX2 (FIRST LEX1))
    (((FREE EX2 (' #I)) (: EX3 (+ EX3 EX2)))
     (: EX2 (* -1 (' #I) EX2))
     ((NOT (FREE EX2 (' #I))) (: LEX1 FALSE))
     (: EX4 (+ EX4 EX2)))
    ((EMPTY LEX1) FALSE)
    (: LEX1 (REST LEX1))))
    FALSE)
  ((OR (EQ EX3 0) (EQ EX4 0)) FALSE)
  (+ (/ (LOG (+ (^ EX3 2) (^ EX4 2)) (' #E)) 2) (* (' #I) (ATAN (/ EX4 EX3))))))

% The LOG table: LOG(B^E) = E*LOG(B) (LOGEXPD 3 positive), LOG(A*B) =    %
% LOG(A) + LOG(B) (LOGEXPD 5 positive), and equations side by side.      %
PUTD (LOG^ (FUNCTION (EX1 EX2 EX3) ((POSMULT LOGEXPD 3) (* EX2 (LOG EX1 EX3)))))
PUTD ("LOG*" (FUNCTION (EX1 EX2 EX3) ((POSMULT LOGEXPD 5) (+ (LOG EX1 EX3) (LOG EX2 EX3)))))
PUTD ("LOG==" (FUNCTION (EX1 EX2 EX3) (LIST (' ==) (LOG EX1 EX3) (LOG EX2 EX3))))
% EX1 is a logarithm to the base EX2. %
PUTD (#LOGOF (FUNCTION (EX1 EX2) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' LOG)) (= (THIRD EX1) EX2))))
% The rules that collect logarithms (LOGEXPD negative): LOG(A) + LOG(B)  %
% = LOG(A*B) (5); LOG(X, C)/LOG(B, C) = LOG(X, B) (2); E*LOG(X) =        %
% LOG(X^E) (3), for a factor E that is no logarithm, no power of one,    %
% no sum (which distributes, or stays outside) and no equation or array. %
PUTD ("+LOG" (FUNCTION (EX1 EX2 EX3) ((AND (NEGMULT LOGEXPD 5) (#LOGOF EX1 EX3)) (LOG (* EX2 (SECOND EX1)) EX3))))
PUTD ("*LOG" (FUNCTION (EX1 EX2 EX3)
  ((AND (NEGMULT LOGEXPD 2) (POWER EX1) (EQ (THIRD EX1) -1) (#LOGOF (SECOND EX1) EX3))
    (LOG EX2 (SECOND (SECOND EX1))))
  ((NOT (NEGMULT LOGEXPD 3)) FALSE)
  ((AND (NOT (ATOM EX1)) (MEMBER (FIRST EX1) (' (LOG + == [ {)))) FALSE)
  ((AND (POWER EX1) (NOT (ATOM (SECOND EX1))) (EQ (FFIRST (REST EX1)) (' LOG))) FALSE)
  (LOG (^ EX2 EX1) EX3)))

% Exponentials. B^LOG(X, B) is X. %
PUTD (EXPONLOG (FUNCTION (EX1 EX2 EX3) ((= EX1 EX3) EX2)))
% The LOGEXPD 7 rule: B^E becomes LOGBAS^(E*LOG(B)) for B neither LOGBAS %
% nor negative and E no NUMBER. #LOGPOWS is its condition, shared with   %
% the inverse rule below, which must not undo it.                        %
PUTD (#LOGPOWS (FUNCTION (EX1 EX2) (AND (POSMULT LOGEXPD 7) (NOT (= EX1 LOGBAS)) (NOT (NEGCOEF EX1)) (NOT (NUMBER EX2)))))
PUTD (#LOGPOW (FUNCTION (EX1 EX2) ((#LOGPOWS EX1 EX2) (^ LOGBAS (* EX2 (LOG EX1 LOGBAS))))))
% B^(F1*F2*...), given B and the factor list: #E^(#I*X) = COS(X) +      %
% #I*SIN(X) (TRGEXPD 7 negative); B^(C*LOG(X, B)) = X^C, unless LOGEXPD  %
% 7 would turn X^C back.                                                 %
% EX1 is B and LEX1 the factor list, EX2 the product of the other        %
% factors, LEX2 the factors from the first logarithm to the base B on,   %
% EX3 that logarithm.                                                    %
PUTD ("#EXPON*" (FUNCTION (EX1 LEX1 LEX2 EX2 EX3)
  ((AND (EQ EX1 (' #E)) (NEGMULT TRGEXPD 7) (MEMBER (' #I) LEX1))
    (: EX2 (MKPROD (#DROP1 (' #I) LEX1)))
    (+ (COS EX2) (* (' #I) (SIN EX2))))
  (: LEX2 LEX1)
  (LOOP
    ((EMPTY LEX2))
    ((#LOGOF (FIRST LEX2) EX1))
    (: LEX2 (REST LEX2)))
  ((EMPTY LEX2) FALSE)
  (: EX3 (FIRST LEX2))
  (: EX2 (MKPROD (#DROP1 EX3 LEX1)))
  ((#LOGPOWS (SECOND EX3) EX2) FALSE)
  (^ (SECOND EX3) EX2)))

% The commands: the expression evaluated again under a TRGEXPD setting  %
% (expanded over a common denominator) or a LOGEXPD setting. The        %
% function cells are the commands, the value cells the flags. A setting %
% that is no integer is refused.                                        %
PUTD (TRGEXPD (FUNCTION (EX1 EX2 TRGEXPD PWREXPD DENNUM NUMNUM DENDEN)
  ((NOT (INTEGER EX2)) (#REFUSE (' TRGEXPD) (' "needs an integer setting")))
  (: TRGEXPD EX2)
  (: PWREXPD 6)
  (: DENNUM -30)
  (: NUMNUM 30)
  (: DENDEN 30)
  (EVAL EX1)))
PUTD (LOGEXPD (FUNCTION (EX1 EX2 LOGEXPD)
  ((NOT (INTEGER EX2)) (#REFUSE (' LOGEXPD) (' "needs an integer setting")))
  (: LOGEXPD EX2)
  (EVAL EX1)))

% The dispatch tables. %
EVAL ((PUT (' SIN) (' PINV) (' ASIN)))
EVAL ((PUT (' SIN) (' ATAN) (' SINATAN)))
EVAL ((PUT (' SIN) (' ASIN) (' IDENTITY)))
EVAL ((PUT (' SIN) (' +) (' "SIN+")))
EVAL ((PUT (' SIN) (' *) (' "SIN*")))
EVAL ((PUT (' COS) (' PINV) (' ACOS)))
EVAL ((PUT (' COS) (' ATAN) (' COSATAN)))
EVAL ((PUT (' COS) (' ASIN) (' COSASIN)))
EVAL ((PUT (' COS) (' ACOS) (' IDENTITY)))
EVAL ((PUT (' COS) (' +) (' "COS+")))
EVAL ((PUT (' COS) (' *) (' "COS*")))
EVAL ((PUT (' COS) (' ABS) (' COS)))
EVAL ((PUT (' TAN) (' PINV) (' ATAN)))
EVAL ((PUT (' TAN) (' ATAN) (' IDENTITY)))
EVAL ((PUT (' *) (' CSC) (' "*CSC")))
EVAL ((PUT (' *) (' SEC) (' "*SEC")))
EVAL ((PUT (' *) (' COT) (' "*COT")))
EVAL ((PUT (' *) (' TAN) (' "*TAN")))
EVAL ((PUT (' *) (' COS) (' "*COS")))
EVAL ((PUT (' *) (' SIN) (' "*SIN")))
EVAL ((PUT (' *) (' LOG) (' "*LOG")))
EVAL ((PUT (' +) (' LOG) (' "+LOG")))
EVAL ((PUT (' BASE) (' CSC) (' BASECSC)))
EVAL ((PUT (' BASE) (' SEC) (' BASESEC)))
EVAL ((PUT (' BASE) (' COT) (' BASECOT)))
EVAL ((PUT (' BASE) (' TAN) (' BASETAN)))
EVAL ((PUT (' BASE) (' COS) (' BASECOS)))
EVAL ((PUT (' BASE) (' SIN) (' BASESIN)))
EVAL ((PUT (' EXPON) (' LOG) (' EXPONLOG)))
EVAL ((PUT (' LOG) (' ^) (' LOG^)))
EVAL ((PUT (' LOG) (' *) (' "LOG*")))
EVAL ((PUT (' LOG) (' ==) (' "LOG==")))
STOPLOAD FALSE
