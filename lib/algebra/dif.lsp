% Derivatives: DIF with its counts, DIF1, the DIF1 table and its rules.  %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop.       %
% Needs the simplifier, the polynomial tools and the function rules.      %
% The variable of differentiation is INDET, bound by DIF1; a derivative   %
% no rule can take stays as the form (DIF f v1 n1 v2 n2 ...), its         %
% variables in the structural order, each with a count above 1 when it   %
% is taken more than once.                                                %

% DIF(f, v1, n1, v2, n2, ...): for each variable in turn, a following    %
% positive integer differentiates that many times, a following integer   %
% 0 or below integrates minus that many times, and no count means once.  %
PUTD (DIF (FUNCTION LEX1 (#DIFS (FIRST LEX1) (REST LEX1))))
% EX1 is f as it is so far and LEX1 the variables and counts still to    %
% do, EX2 the current variable and EX3 its count, run down to 0.         %
PUTD (#DIFS (FUNCTION (EX1 LEX1 EX2 EX3)
  (LOOP
    ((EMPTY LEX1) EX1)
    (: EX2 (POP LEX1))
    (: EX3 1)
    (((INTEGER (FIRST LEX1)) (: EX3 (POP LEX1))))
    (LOOP
      ((NOT (POSITIVE EX3)))
      (: EX1 (DIF1 EX1 EX2))
      (: EX3 (- EX3 1)))
    (LOOP
      ((NOT (NEGATIVE EX3)))
      (: EX1 (INT EX1 EX2))
      (: EX3 (+ EX3 1))))))

% DIF1(f, v): one derivative. A form with no rule stays (DIF f v); a      %
% derivative of a derivative has v merged into its variables.            %
PUTD (DIF1 (FUNCTION (EX1 INDET EX2)
  ((FREE EX1 INDET) 0)
  ((= EX1 INDET) 1)
  ((ATOM EX1) (LIST (' DIF) EX1 INDET))
  ((EQ (FIRST EX1) (' DIF)) (ADJOIN (' DIF) (ADJOIN (SECOND EX1) (DIFMERGE (RREST EX1) INDET))))
  % a sum term by term, all derivatives added at once (DIF1+ would take %
  % the terms pairwise, adding each derivative to the rest's); so for a  %
  % product of more than two factors                                     %
  ((AND (SUM EX1) (EQ (GET (' DIF1) (' +)) (' DIF1+))) (#DIFSUM (REST EX1)))
  ((AND (PRODUCT EX1) (RRREST EX1) (EQ (GET (' DIF1) (' *)) (' DIF1*))) (#DIFPROD (REST EX1)))
  ((: EX2 (APPLY (GET (' DIF1) (FIRST EX1)) (#ARGEX EX1))) EX2)
  (LIST (' DIF) EX1 INDET)))
% The variables (and counts) LEX1 of a derivative with EX1 merged in: a   %
% variable already there has its count raised by one, a new one goes    %
% before the first variable ordered after it.                            %
PUTD (DIFMERGE (FUNCTION (LEX1 EX1)
  ((EMPTY LEX1) (LIST EX1))
  ((INTEGER (FIRST LEX1)) (ADJOIN (FIRST LEX1) (DIFMERGE (REST LEX1) EX1)))
  ((= (FIRST LEX1) EX1)
    ((INTEGER (SECOND LEX1)) (ADJOIN EX1 (ADJOIN (+ (SECOND LEX1) 1) (RREST LEX1))))
    (ADJOIN EX1 (ADJOIN 2 (REST LEX1))))
  ((ORDERED EX1 (FIRST LEX1)) (ADJOIN EX1 LEX1))
  (ADJOIN (FIRST LEX1) (DIFMERGE (REST LEX1) EX1))))
PUTD (#DIFSUM (FUNCTION (LEX1 LEX2 EX1)
  (LOOP
    ((EMPTY LEX1) (MKSUM (ADDLIST LEX2)))
    (: EX1 (DIF1 (POP LEX1) INDET))
    (((NOT (EQ EX1 0)) (PUSH EX1 LEX2))))))
% A product of three or more factors: the sum over the factors of its  %
% derivative times the other factors (constant factors give none).     %
% LEX1 holds the factors and LEX3 those still to differentiate, EX1    %
% the current factor's derivative, LEX2 the terms made.                %
PUTD (#DIFPROD (FUNCTION (LEX1 LEX2 LEX3 EX1)
  (: LEX3 LEX1)
  (LOOP
    ((EMPTY LEX3) (MKSUM (ADDLIST LEX2)))
    (: EX1 (DIF1 (FIRST LEX3) INDET))
    (((NOT (EQ EX1 0)) (PUSH (TIMTRAP (ADJOIN EX1 (#DROP1 (FIRST LEX3) LEX1))) LEX2)))
    (POP LEX3))))
% A' for the rules. %
PUTD (#DV (FUNCTION (EX1) (DIF1 EX1 INDET)))

% The sign of the numeric coefficient of an expression, once factored: %
% 0, 1 or -1.                                                            %
PUTD (SIGN (FUNCTION (EX1)
  ((EQ EX1 0) 0)
  (: EX1 (FCTR EX1))
  ((EQ EX1 0) 0)
  ((NEGCOEF EX1) -1)
  1))

% Sums, products, powers. %
PUTD (DIF1+ (FUNCTION (EX1 EX2) (+ (#DV EX1) (#DV EX2))))
% EX1 and EX2 are A and B of A*B, EX3 and EX4 their derivatives.         %
PUTD (DIF1* (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 (#DV EX1))
  (: EX4 (#DV EX2))
  ((EQ EX3 0) (* EX1 EX4))
  ((EQ EX4 0) (* EX2 EX3))
  (+ (* EX1 EX4) (* EX2 EX3))))
% (A^B)' = A^B*LOG(A, #E)*B' + B*A'*A^(B-1); a term whose derivative     %
% factor is 0 is left out (LOG of the base is not formed for it).        %
% EX1 is A and EX2 is B, EX3 and EX4 their derivatives, EX5 the term     %
% B*A'*A^(B-1).                                                          %
PUTD (DIF1^ (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  (: EX3 (#DV EX1))
  (: EX4 (#DV EX2))
  (: EX5 (COND ((EQ EX3 0) 0) ((* EX2 EX3 (^ EX1 (- EX2 1))))))
  ((EQ EX4 0) EX5)
  (+ (* (^ EX1 EX2) (LOG EX1 (' #E)) EX4) EX5)))
% LOG(A, #E)' = A'/A, also for LOG(ABS(A), #E); another base B gives     %
% the derivative of LOG(A, #E)/LOG(B, #E).                               %
% EX1 is A and EX2 the base B, EX3 is A'/A and EX4 LOG(B, #E).           %
PUTD (DIF1LOG (FUNCTION (EX1 EX2 EX3 EX4)
  (((AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' ABS)) (EMPTY (RREST EX1))) (: EX1 (SECOND EX1))))
  (: EX3 (/ (#DV EX1) EX1))
  ((EQ EX2 (' #E)) EX3)
  (: EX4 (LOG EX2 (' #E)))
  ((FREE EX2 INDET) (/ EX3 EX4))
  (/ (- (* EX3 EX4) (* (LOG EX1 (' #E)) (/ (#DV EX2) EX2))) (^ EX4 2))))

% The trigonometric functions. %
PUTD (DIF1SIN (FUNCTION (EX1) (* (COS EX1) (#DV EX1))))
PUTD (DIF1COS (FUNCTION (EX1) (* -1 (SIN EX1) (#DV EX1))))
PUTD (DIF1TAN (FUNCTION (EX1) (* (^ (SEC EX1) 2) (#DV EX1))))
PUTD (DIF1COT (FUNCTION (EX1) (* -1 (^ (CSC EX1) 2) (#DV EX1))))
PUTD (DIF1SEC (FUNCTION (EX1) (* (TAN EX1) (SEC EX1) (#DV EX1))))
PUTD (DIF1CSC (FUNCTION (EX1) (* -1 (COT EX1) (CSC EX1) (#DV EX1))))
% Their inverses. %
PUTD (DIF1ATAN (FUNCTION (EX1) (/ (#DV EX1) (+ 1 (^ EX1 2)))))
PUTD (DIF1ACOT (FUNCTION (EX1) (/ (* -1 (#DV EX1)) (+ 1 (^ EX1 2)))))
PUTD (DIF1ASIN (FUNCTION (EX1) (* (^ (- 1 (^ EX1 2)) MINUSHALF) (#DV EX1))))
PUTD (DIF1ACOS (FUNCTION (EX1) (* -1 (^ (- 1 (^ EX1 2)) MINUSHALF) (#DV EX1))))
PUTD (DIF1ASEC (FUNCTION (EX1) (* (^ EX1 -1) (^ (- (^ EX1 2) 1) MINUSHALF) (#DV EX1))))
PUTD (DIF1ACSC (FUNCTION (EX1) (* -1 (^ EX1 -1) (^ (- (^ EX1 2) 1) MINUSHALF) (#DV EX1))))
% ABS(A)' is A'*A/ABS(A): the sign of A itself, which SIGN (the sign of  %
% A's numeric coefficient) is not for a symbolic A.                      %
PUTD (DIF1ABS (FUNCTION (EX1) (/ (* EX1 (#DV EX1)) (ABS EX1))))
% The error function, and EI(A), the exponential integral of #E^(-T)/T  %
% from A to infinity.                                                     %
PUTD (DIF1ERF (FUNCTION (EX1) (* 2 (^ (' #PI) MINUSHALF) (^ (' #E) (- (^ EX1 2))) (#DV EX1))))
PUTD (DIF1EI (FUNCTION (EX1) (/ (* -1 (#EXPNEG EX1) (#DV EX1)) EX1)))
PUTD (#EXPNEG (FUNCTION (EX1 LOGEXPD) (: LOGEXPD -15) (^ (' #E) (- EX1))))
% An integral in the same variable gives its integrand back; in another  %
% its integrand is differentiated. An integral from A to B is            %
% differentiated by Leibniz's rule (#DIFDEFINT); its arguments after the %
% integrand come as the one form (INT v A B).                            %
PUTD (DIF1INT (FUNCTION (EX1 EX2 EX3)
  ((NOT (ATOM EX2)) (#DIFDEFINT EX1 (SECOND EX2) (THIRD EX2) (FIRST (RRREST EX2))))
  ((= EX2 INDET) EX1)
  (: EX3 (#DV EX1))
  ((EQ EX3 0) 0)
  (LIST (' INT) EX3 EX2)))
% #DIFDEFINT: the derivative of the integral of EX1 in EX2 from EX3 to   %
% EX4: the integrand at the ends times the ends' derivatives, and the    %
% integral of the integrand's derivative when EX2 is another variable    %
% (in its own variable the integrand's EX2 is bound). EX5 is the first   %
% part.                                                                   %
PUTD (#DIFDEFINT (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  (: EX5 (- (* (EVSUB EX1 EX2 EX4) (#DV EX4)) (* (EVSUB EX1 EX2 EX3) (#DV EX3))))
  ((= EX2 INDET) EX5)
  (: EX1 (#DV EX1))
  ((EQ EX1 0) EX5)
  (+ EX5 (LIST (' INT) EX1 EX2 EX3 EX4))))

% Rows and columns, element by element. %
PUTD (DIF1{ (FUNCTION (LEX1) (ADJOIN (' {) (#DIFEACH LEX1))))
PUTD (DIF1[ (FUNCTION (LEX1) (ADJOIN (' [) (#DIFEACH LEX1))))
PUTD (#DIFEACH (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (#DV (POP LEX1)) LEX2))))
% The derivative of the symmetry application's U forms is its own. %
PUTD (DIF1U (FUNCTION () FALSE))

% Constants of the integration rules. %
EVAL ((: MINUSHALF (' (* -1 (^ 2 -1)))))
EVAL ((: PION4 (' (* (^ 4 -1) #PI))))

% The DIF1 table. %
EVAL ((PUT (' DIF1) (' U) (' DIF1U)))
EVAL ((PUT (' DIF1) (' EI) (' DIF1EI)))
EVAL ((PUT (' DIF1) (' +) (' DIF1+)))
EVAL ((PUT (' DIF1) (' *) (' DIF1*)))
EVAL ((PUT (' DIF1) (' ^) (' DIF1^)))
EVAL ((PUT (' DIF1) (' LOG) (' DIF1LOG)))
EVAL ((PUT (' DIF1) (' SIN) (' DIF1SIN)))
EVAL ((PUT (' DIF1) (' COS) (' DIF1COS)))
EVAL ((PUT (' DIF1) (' TAN) (' DIF1TAN)))
EVAL ((PUT (' DIF1) (' COT) (' DIF1COT)))
EVAL ((PUT (' DIF1) (' SEC) (' DIF1SEC)))
EVAL ((PUT (' DIF1) (' CSC) (' DIF1CSC)))
EVAL ((PUT (' DIF1) (' ATAN) (' DIF1ATAN)))
EVAL ((PUT (' DIF1) (' ASIN) (' DIF1ASIN)))
EVAL ((PUT (' DIF1) (' ACOS) (' DIF1ACOS)))
EVAL ((PUT (' DIF1) (' ACOT) (' DIF1ACOT)))
EVAL ((PUT (' DIF1) (' ASEC) (' DIF1ASEC)))
EVAL ((PUT (' DIF1) (' ACSC) (' DIF1ACSC)))
EVAL ((PUT (' DIF1) (' ABS) (' DIF1ABS)))
EVAL ((PUT (' DIF1) (' ERF) (' DIF1ERF)))
EVAL ((PUT (' DIF1) (' INT) (' DIF1INT)))
EVAL ((PUT (' DIF1) (' {) (' DIF1{)))
EVAL ((PUT (' DIF1) (' [) (' DIF1[)))
STOPLOAD FALSE
