% Normalization of determining equations: UNFAC clears denominators,     %
% drops factors free of the unknowns and divides out the greatest common %
% divisor of the coefficients, found as multivariate polynomials after   %
% every kernel (SIN(X1), X1^(1/2), #E^X1, ...) has become a symbol.      %
% Unknowns are the forms F#(n, ...) and their DIF forms; a determining   %
% equation is linear and homogeneous in them.                            %
% Load through DRIVER after run.lsp: each line is one pair "definer      %
% argument". The last line, STOPLOAD FALSE, tells a file loader where to %
% stop.                                                                  %

% Every F# form is 0 once the symbol F# is replaced by NULF#. %
PUTD (NULF# (FUNCTION LEX1 0))

% The standing substitution: TARGET# by SUBST#, or the elements of two   %
% columns pairwise. %
PUTD (AUTOSUB (FUNCTION (EX1 LEX1 LEX2)
  ((NOT TARGET#) EX1)
  (COND
    ((COLUMN# TARGET#)
      (: LEX1 (REST TARGET#))
      (: LEX2 (COND ((COLUMN# SUBST#) (REST SUBST#)) (TRUE FALSE)))
      (LOOP
        ((ATOM LEX1))
        (: EX1 (SUB EX1 (POP LEX1) (POP LEX2)))))
    ((: EX1 (SUB EX1 TARGET# SUBST#))))
  (EVAL EX1)))

% Squares of SIN and COS: evaluated once with TRGSQ negated, then again. %
PUTD (SQTRG (FUNCTION (EX1)
  ((AND (FREE EX1 (' SIN)) (FREE EX1 (' COS))) EX1)
  (EVAL (#SQTRG# EX1 (- TRGSQ)))))
PUTD (#SQTRG# (FUNCTION (EX1 TRGSQ) (EVAL EX1)))
% Evaluation under one flag setting. %
PUTD (BASEXP# (FUNCTION (EX1 BASEXP) (EVAL EX1)))
PUTD (LOGEXPD# (FUNCTION (EX1 LOGEXPD) (EVAL EX1)))

% The watched items of SHOW# as a list. %
PUTD (SHOWN# (FUNCTION ()
  ((NOT SHOW#) FALSE)
  ((COLUMN# SHOW#) (REST SHOW#))
  ((ATOM SHOW#) (LIST SHOW#))
  SHOW#))
PUTD (NSHOW (FUNCTION (EX1 LEX1)
  (: LEX1 (SHOWN#))
  (LOOP
    ((ATOM LEX1) TRUE)
    ((NOT (FREE EX1 (POP LEX1))) FALSE))))
% A removed factor is noted when it holds a parameter (#NOTEDIV), and   %
% shown when it involves a watched item, and with PAUSE on the break    %
% menu follows. %
PUTD (REMFAC (FUNCTION (EX1)
  (#NOTEDIV EX1)
  ((NOT SHOW#) FALSE)
  ((NOT EX1) FALSE)
  ((INTEGER EX1) FALSE)
  ((NSHOW EX1) FALSE)
  (NEWLINE)
  (PRINT (' "Removed factor "))
  (PRTMATH (EVAL EX1))
  (NEWLINE)
  (((IDENTITY PAUSE) (BREAK TRUE (' " "))))
  TRUE))

% The factors of an expression: the reciprocals of the factors of its   %
% factored denominator, then the factors of its factored numerator.      %
% EX1 is the expression factored, LEX2 the denominator's factors still   %
% to take and LEX1 the factors made; EX2 is not used.                    %
PUTD (LISTPROD# (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: EX1 (FCTR EX1))
  (: LEX2 (LISTPROD (DEN EX1)))
  (LOOP
    ((ATOM LEX2))
    (PUSH (/ 1 (POP LEX2)) LEX1))
  (: LEX1 (APPEND (REVERSE LEX1) (LISTPROD (NUM EX1))))
  ((ATOM LEX1) (LIST 1))
  LEX1))

% The unknowns of an equation, walking through sums and products: four   %
% lists without repetitions, each newest first: the derivative forms,   %
% the undifferentiated unknowns, all unknown functions, the functions    %
% that occur differentiated. SCNF adds to the lists of SCANF.           %
% EX1 is the equation; LEX1, LEX2, LEX3 and LEX4 are the four lists in   %
% that order, which SCNF reaches through dynamic binding.                %
PUTD (SCANF (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4)
  (SCNF EX1)
  (LIST LEX1 LEX2 LEX3 LEX4)))
PUTD (SCNF (FUNCTION (EX1 EX2)
  ((ATOM EX1) FALSE)
  ((OR (SUM EX1) (PRODUCT EX1))
    (: EX2 (REST EX1))
    (LOOP
      ((ATOM EX2))
      (SCNF (POP EX2))))
  ((FREE EX1 (' F#)) FALSE)
  ((FREE EX1 (' DIF))
    (((NOT (MEMBER EX1 LEX2)) (PUSH EX1 LEX2)))
    (((NOT (MEMBER EX1 LEX3)) (PUSH EX1 LEX3))))
  (((NOT (MEMBER EX1 LEX1)) (PUSH EX1 LEX1)))
  (((EQ (FIRST EX1) (' DIF))
     (: EX2 (SECOND EX1))
     (((NOT (MEMBER EX2 LEX3)) (PUSH EX2 LEX3)))
     (((NOT (MEMBER EX2 LEX4)) (PUSH EX2 LEX4)))))))

% The coefficient of an unknown: the unknown set to 1, every other F#    %
% form (and its derivatives) to 0. %
PUTD (COEF# (FUNCTION (EX1 EX2) (EVAL (SUB (SUB EX1 EX2 1) (' F#) (' NULF#)))))

% Kernels: collected into RATF#, bound by the caller. %
EVAL ((: RATF# FALSE))
PUTD (RATF (FUNCTION (EX1 EX2)
  ((ATOM EX1) FALSE)
  ((AND (POWER EX1) (INTEGER (THIRD EX1))) (RATF (SECOND EX1)))
  ((OR (SUM EX1) (PRODUCT EX1))
    (: EX2 (REST EX1))
    (LOOP
      ((ATOM EX2))
      (RATF (POP EX2))))
  ((NOT (FREE EX1 (' F#))) FALSE)
  ((MEMBER EX1 RATF#) FALSE)
  (PUSH EX1 RATF#)))

% The code name of an expression: # and each atom followed by #. %
PUTD (KODE (FUNCTION (EX1 LEX1)
  ((ATOM EX1) (LIST EX1 SHARP#))
  (LOOP
    ((ATOM EX1) LEX1)
    (: LEX1 (APPEND LEX1 (KODE (POP EX1)))))))
PUTD (KSYM# (FUNCTION (EX1) (COMPRESS (ADJOIN SHARP# (KODE EX1)))))
% A power whose exponent is no number: its integer coefficient, or FALSE. %
PUTD (KCOEF# (FUNCTION (EX1 EX2)
  ((NOT (POWER EX1)) FALSE)
  ((NUMBER (THIRD EX1)) FALSE)
  (: EX2 (COEFF (THIRD EX1)))
  ((INTEGER EX2) EX2)
  FALSE))

% The collected kernels as (symbol . kernel) pairs, powers first, then   %
% longer names first; or a kernel whose exponent has a negative integer  %
% coefficient. #E^(2*X1) gives (s^2 . #E^(2*X1)) and (s . #E^X1).        %
% LEX1 walks RATF# (later the pairs of a pass), EX1 is the current       %
% kernel (later the pair carried along), EX2 its integer coefficient     %
% (later the next pair), EX3 a kernel with a negative coefficient, then  %
% a kernel's base power and then TRUE when a pass moved a pair, EX4 the  %
% symbol made, LEX2 the pairs, last first in a pass.                     %
PUTD (SORTLEX2 (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 EX4)
  (: LEX1 RATF#)
  (LOOP
    ((ATOM LEX1))
    (: EX2 (KCOEF# (FIRST LEX1)))
    ((AND EX2 (NEGATIVE EX2)) (: EX3 (FIRST LEX1)))
    (POP LEX1))
  ((IDENTITY EX3) EX3)
  (: LEX1 RATF#)
  (LOOP
    ((ATOM LEX1))
    (: EX1 (POP LEX1))
    (: EX2 (KCOEF# EX1))
    (COND
      ((AND EX2 (NOT (EQ EX2 1)))
        (: EX3 (^ (SECOND EX1) (/ (THIRD EX1) EX2)))
        (: EX4 (KSYM# EX3))
        (PUSH (ADJOIN EX4 EX3) LEX2)
        (PUSH (ADJOIN (LIST (' ^) EX4 EX2) EX1) LEX2))
      ((PUSH (ADJOIN (KSYM# EX1) EX1) LEX2))))
  (LOOP
    (: LEX1 LEX2)
    (: LEX2 FALSE)
    (: EX3 FALSE)
    (: EX1 (POP LEX1))
    (LOOP
      ((ATOM LEX1))
      (: EX2 (POP LEX1))
      (COND
        ((= EX1 EX2) (: EX3 TRUE))
        ((KBEFORE# EX2 EX1) (PUSH EX2 LEX2) (: EX3 TRUE))
        (TRUE (PUSH EX1 LEX2) (: EX1 EX2))))
    (((IDENTITY EX1) (PUSH EX1 LEX2)))
    (: LEX2 (REVERSE LEX2))
    ((NOT EX3) LEX2))))
% Whether pair EX1 goes before pair EX2. %
PUTD (KBEFORE# (FUNCTION (EX1 EX2)
  ((AND (POWER (FIRST EX1)) (NOT (POWER (FIRST EX2)))) TRUE)
  ((AND (POWER (FIRST EX2)) (NOT (POWER (FIRST EX1)))) FALSE)
  (< (LENGTH (BASE (FIRST EX2))) (LENGTH (BASE (FIRST EX1))))))

% UNFAC: the normalized equation, 0 if it vanished. EX1 is the equation  %
% as it is normalized, EX2 its factored numerator and later the gcd of   %
% the coefficients, EX3 a factor, then a walk over the coefficients and  %
% then the quotient, LEX1 the factors still to look at and later the     %
% kernel pairs, LEX2 the factors kept and later the unknown forms, EX4 a %
% coefficient or a quotient of one, EX5 the equation before the          %
% coefficients are divided, which is the answer when they cannot be,     %
% LEX3 the coefficients of the unknowns (TRUE when one is an integer).   %
PUTD (UNFAC (FUNCTION (EX1 EX2 EX3 LEX1 RATF# LEX2 EX4 EX5 LEX3)
  (: EX1 (SQTRG (AUTOSUB EX1)))
  (((NOT (FREE EX1 (' #E)))
     (: EX1 (BASEXP# EX1 (- BASEXP)))
     (: EX1 (LOGEXPD# EX1 -3))))
  (: EX1 (EXPD EX1))
  ((EQ EX1 0) 0)
  (REMFAC (DEN EX1))
  (: EX1 (NUM EX1))
  (: EX2 (FCTR EX1))
  ((IDENTITY ISC#)
    (: LEX1 (LISTPROD EX2))
    (LOOP
      ((ATOM LEX1))
      (: EX3 (POP LEX1))
      (COND
        ((FREE EX3 (' F#)) (REMFAC EX3))
        ((PUSH EX3 LEX2))))
    (EVAL (MKPROD (REVERSE LEX2))))
  (COND
    ((PRODUCT EX2)
      (: LEX1 (REST EX2))
      (LOOP
        ((ATOM LEX1))
        ((NOT (FREE (FIRST LEX1) (' F#))))
        (REMFAC (POP LEX1)))
      (COND
        ((ATOM LEX1) (: EX1 (EVAL EX1)))
        (TRUE
          (: EX1 (EVAL (POP LEX1)))
          (REMFAC (MKPROD LEX1)))))
    ((: EX1 (EVAL EX1))))
  ((NOT (SUM EX1)) EX1)
  (: EX5 EX1)
  (RATF EX1)
  (: LEX1 (SORTLEX2))
  ((AND (NOT (ATOM LEX1)) (ATOM (FIRST LEX1))) (UNFAC (/ EX1 LEX1)))
  (: LEX2 LEX1)
  (LOOP
    ((ATOM LEX2))
    (: EX1 (SUB EX1 (RFIRST LEX2) (FFIRST LEX2)))
    (POP LEX2))
  (: EX1 (EVAL EX1))
  % an equation with a part free of the unknowns is left as it is %
  ((NOT (EQ (EVAL (SUB EX1 (' F#) (' NULF#))) 0)) EX5)
  (: LEX2 (SCANF EX1))
  (: LEX2 (APPEND (FIRST LEX2) (SECOND LEX2)))
  (: LEX3 FALSE)
  (: EX3 LEX2)
  (LOOP
    ((ATOM EX3))
    (: EX4 (COEF# EX1 (POP EX3)))
    ((INTEGER EX4) (: LEX3 TRUE))
    (PUSH EX4 LEX3))
  ((EQ LEX3 TRUE) EX5)
  (: LEX3 (REVERSE LEX3))
  (: EX2 (FIRST LEX3))
  (: EX3 (REST LEX3))
  (LOOP
    ((OR (ATOM EX3) (INTEGER EX2)))
    (: EX2 (MULTIGCD EX2 (POP EX3))))
  ((INTEGER EX2) EX5)
  (: EX3 0)
  (LOOP
    ((ATOM LEX2))
    (: EX4 (XCTDIV (POP LEX3) EX2))
    ((NOT EX4) (: EX3 FALSE))
    (: EX3 (+ EX3 (* (POP LEX2) EX4))))
  ((NOT EX3) EX5)
  (LOOP
    ((ATOM LEX1))
    (((NAME (FFIRST LEX1))
       (: EX3 (SUB EX3 (FFIRST LEX1) (RFIRST LEX1)))
       (: EX2 (SUB EX2 (FFIRST LEX1) (RFIRST LEX1)))))
    (POP LEX1))
  (REMFAC EX2)
  (EVAL EX3)))

% The largest absolute numeric coefficient of a polynomial. LEX1 holds   %
% the terms still to look at, EX2 the largest so far and EX3 the current %
% one.                                                                   %
% EX1 is the polynomial.                                                 %
PUTD (HEIGTH (FUNCTION (EX1 LEX1 EX2 EX3)
  (: EX2 0)
  (: LEX1 (LISTSUM (EXPAND EX1)))
  (LOOP
    ((ATOM LEX1) EX2)
    (: EX3 (ABS (COEFF (POP LEX1))))
    (((< EX2 EX3) (: EX2 EX3))))))

% A variable of a that b contains: the first base met walking the terms  %
% of a and their factors (inside the sums among them too).               %
% EX1 is a and EX2 is b, LEX1 the terms of a still to look at, LEX2 the  %
% factors of the current one, EX3 the current base and then the variable %
% found.                                                                 %
PUTD (PICKVAR (FUNCTION (EX1 EX2 LEX1 LEX2 EX3)
  (: LEX1 (LISTSUM EX1))
  (LOOP
    ((ATOM LEX1) FALSE)
    (: LEX2 (LISTPROD (POP LEX1)))
    (LOOP
      ((ATOM LEX2))
      (: EX3 (BASE (POP LEX2)))
      (COND
        ((INTEGER EX3) (: EX3 FALSE))
        ((NAME EX3) (((FREE EX2 EX3) (: EX3 FALSE))))
        ((OR (SUM EX3) (PRODUCT EX3)) (: EX3 (PICKVAR EX3 EX2)))
        (((FREE EX2 EX3) (: EX3 FALSE))))
      ((IDENTITY EX3)))
    ((IDENTITY EX3) EX3))))

% The symmetric base-x digits of n as a polynomial in the variable. EX1  %
% is n and EX2 is x, EX3 the variable, EX4 the polynomial so far and EX5 %
% the current power of the variable, LEX1 the (quotient . remainder) of  %
% a step and then the digit.                                             %
PUTD (NUMPOLY (FUNCTION (EX1 EX2 EX3 EX4 EX5 LEX1)
  ((NOT (AND (INTEGER EX1) (INTEGER EX2) (< 1 EX2))) EX1)
  (: EX4 0)
  (: EX5 1)
  (LOOP
    ((ZERO EX1) EX4)
    (: LEX1 (DIVIDE EX1 EX2))
    (: EX1 (FIRST LEX1))
    (: LEX1 (REST LEX1))
    (((NOT (< LEX1 (- EX2 LEX1)))
       (: LEX1 (- LEX1 EX2))
       (: EX1 (+ EX1 1))))
    (: EX4 (+ EX4 (* LEX1 EX5)))
    (: EX5 (* EX5 EX3)))))
% The polynomial in the variable whose value at the point is the given  %
% one, coefficient by coefficient. %
% EX1 is the value (then a term), EX2 the point and EX3 the variable,   %
% LEX1 the terms still to do and EX4 the polynomial so far.             %
PUTD (GENPOLY (FUNCTION (EX1 EX2 EX3 LEX1 EX4)
  ((INTEGER EX1) (NUMPOLY EX1 EX2 EX3))
  (: LEX1 (LISTSUM (EXPAND EX1)))
  (: EX4 0)
  (LOOP
    ((ATOM LEX1) EX4)
    (: EX1 (POP LEX1))
    (: EX4 (+ EX4 (* (NUMPOLY (COEFF EX1) EX2 EX3) (CODIV EX1)))))))

% Exact division of polynomials: the quotient, or FALSE. EX1 is the      %
% dividend (then what is left of it) and EX2 the divisor, EX3 the        %
% variable, EX4 the divisor's leading (degree . coefficient) or the      %
% quotient of monomials, EX5 the quotient so far, EX6 the leading pair   %
% of what is left, EX7 the step's monomial and EX8 the last degree (it   %
% must fall).                                                            %
PUTD (XCTDIV (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8)
  ((EQ EX2 1) EX1)
  ((EQ EX2 -1) (- EX1))
  ((EQ EX2 0) FALSE)
  ((EQ EX1 0) 0)
  % a product holding a sum divides as its expansion %
  (((AND (NOT (SUM EX2)) (NOT (FREE EX2 (' +)))) (: EX2 (EXPAND EX2))))
  ((NOT (SUM EX2))
    (: EX4 (FCTR (/ EX1 EX2)))
    ((EQ (DEN EX4) 1) EX4)
    FALSE)
  (((NOT EX3) (: EX3 (PICKVAR EX1 EX2))))
  ((NOT EX3) FALSE)
  (: EX4 (PHIGH EX2 EX3))
  ((ATOM EX4) FALSE)
  (: EX5 0)
  (: EX8 FALSE)
  (LOOP
    ((EQ EX1 0) EX5)
    (: EX6 (PHIGH EX1 EX3))
    ((ATOM EX6) FALSE)
    ((< (FIRST EX6) (FIRST EX4)) FALSE)
    ((AND EX8 (NOT (< (FIRST EX6) EX8))) FALSE)
    (: EX8 (FIRST EX6))
    (: EX7 (XCTDIV (REST EX6) (REST EX4)))
    ((NOT EX7) FALSE)
    (: EX7 (* EX7 (^ EX3 (- (FIRST EX6) (FIRST EX4)))))
    (: EX5 (+ EX5 EX7))
    (: EX1 (EXPAND (- EX1 (* EX2 EX7)))))))

% MULTIGCD: the greatest common divisor of two polynomials with integer  %
% coefficients, by evaluation at a large integer and reconstruction.     %
% The guesses grow by a factor of about 2.618; after 12 failures the     %
% integer content is the answer (1 always divides).                       %
% EX1 and EX2 are the polynomials (their integer contents EX3 and EX4     %
% taken out), EX5 the gcd of the contents, EX6 the variable, EX3 then the %
% evaluation point, EX4 the guess and EX7 the number of guesses.          %
PUTD (MULTIGCD (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  ((OR (EQ EX1 1) (EQ EX2 1)) 1)
  ((EQ EX1 0) EX2)
  ((EQ EX2 0) EX1)
  (: EX3 (COEFF (FCTR EX1)))
  (: EX4 (COEFF (FCTR EX2)))
  (: EX5 (COND ((AND (INTEGER EX3) (INTEGER EX4)) (GCD EX3 EX4)) (TRUE 1)))
  ((OR (INTEGER EX1) (INTEGER EX2)) EX5)
  (: EX6 (PICKVAR EX1 EX2))
  ((NOT EX6) EX5)
  (((NOT (OR (EQ EX3 1) (EQ EX3 -1))) (: EX1 (CODIV (FCTR EX1)))))
  (((NOT (OR (EQ EX4 1) (EQ EX4 -1))) (: EX2 (CODIV (FCTR EX2)))))
  (: EX3 (+ (* 7 (MIN (HEIGTH EX1) (HEIGTH EX2))) 1))
  (((NOT (INTEGER EX3)) (: EX3 29)))
  (: EX7 0)
  (LOOP
    ((< 12 (: EX7 (+ EX7 1))) (: EX4 1))
    (: EX4 (MULTIGCD (EVSUB EX1 EX6 EX3) (EVSUB EX2 EX6 EX3)))
    (: EX4 (EVAL (CODIV (FCTR (GENPOLY EX4 EX3 EX6)))))
    ((AND (NOT (EQ EX4 0)) (XCTDIV EX1 EX4 EX6) (XCTDIV EX2 EX4 EX6)))
    (: EX3 (QUOTIENT (* EX3 7778742049) 2971215073)))
  (* EX5 EX4)))
STOPLOAD FALSE
