% Integrability conditions, the polynomial ansatz and staged solving.   %
% Load through DRIVER after dosolv.lsp.                                 %
% A leading-derivative form (n total orders variables) stands for       %
% F#(n, variables...) differentiated orders times by each variable; an  %
% equation in solved form is the list (leading-derivative form, right   %
% side). While DOINTCON runs, A# holds the solved forms alone.          %

% The number of differentiations by EX2 in the DIF form EX1 (0 if none). %
PUTD (#DIFCOUNT (FUNCTION (EX1 EX2 LEX1)
  ((NOT (#DIFFORM EX1)) 0)
  (: LEX1 (MEMBER EX2 (RREST EX1)))
  ((NOT LEX1) 0)
  ((INTEGER (SECOND LEX1)) (SECOND LEX1))
  1))

% FA2R: an unknown or its derivative as a leading-derivative form. EX1 %
% is the form and EX2 its unknown, LEX1 the unknown's arguments still  %
% to count, EX4 the current count and LEX2 the counts, last first, EX3 %
% the total order.                                                     %
PUTD (FA2R (FUNCTION (EX1 EX2 LEX1 LEX2 EX3 EX4)
  (: EX2 (COND ((#DIFFORM EX1) (SECOND EX1)) (TRUE EX1)))
  (: LEX1 (#FARGS EX2))
  (: EX3 0)
  (LOOP
    ((ATOM LEX1))
    (: EX4 (#DIFCOUNT EX1 (POP LEX1)))
    (: EX3 (+ EX3 EX4))
    (PUSH EX4 LEX2))
  (LIST (SECOND EX2) EX3 (REVERSE LEX2) (#FARGS EX2))))

% FR2A: the form back; the variables of a DIF form in canonical order. %
% LEX1 is the leading-derivative form and EX1 its unknown, LEX2 and    %
% LEX3 its orders and variables still to pass, LEX4 the (variable .    %
% count) pairs in order.                                               %
PUTD (FR2A (FUNCTION (LEX1 EX1 LEX2 LEX3 LEX4)
  (: EX1 (ADJOIN (' F#) (ADJOIN (FIRST LEX1) (#FOURTH LEX1))))
  ((ZERO (SECOND LEX1)) EX1)
  (: LEX2 (THIRD LEX1))
  (: LEX3 (#FOURTH LEX1))
  (LOOP
    ((ATOM LEX2))
    (COND ((POSITIVE (FIRST LEX2)) (: LEX4 (#INSVAR (FIRST LEX3) (FIRST LEX2) LEX4))))
    (POP LEX2)
    (POP LEX3))
  (ADJOIN (' DIF) (ADJOIN EX1 (#FLATVARS LEX4)))))
% The pair (variable . count) put into the list LEX1 in ORDERED order. %
% EX1 and EX2 are the variable and the count, LEX2 the pairs passed,   %
% last first.                                                          %
PUTD (#INSVAR (FUNCTION (EX1 EX2 LEX1 LEX2)
  (LOOP
    ((OR (ATOM LEX1) (ORDERED EX1 (FFIRST LEX1)))
      (REVERSE LEX2 (ADJOIN (ADJOIN EX1 EX2) LEX1)))
    (PUSH (POP LEX1) LEX2))))
PUTD (#FLATVARS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (PUSH (FFIRST LEX1) LEX2)
    (COND ((> (RFIRST LEX1) 1) (PUSH (RFIRST LEX1) LEX2)))
    (POP LEX1))))

% ORDF: positive when the leading-derivative form LEX1 stands above LEX2, %
% negative when below, 0 when equal. The variable ORDF may list function %
% numbers placed first; BACK# is the sign of the function-number rule.   %
% LEX3 walks the list ORDF, and EX1 holds each comparison.                %
PUTD (ORDF (FUNCTION (LEX1 LEX2 LEX3 EX1)
  (: LEX3 ORDF)
  (: EX1
    (LOOP
      ((ATOM LEX3) 0)
      ((AND (EQ (FIRST LEX3) (FIRST LEX1)) (NOT (EQ (FIRST LEX3) (FIRST LEX2)))) 1)
      ((AND (EQ (FIRST LEX3) (FIRST LEX2)) (NOT (EQ (FIRST LEX3) (FIRST LEX1)))) -1)
      (POP LEX3)))
  ((NOT (ZERO EX1)) EX1)
  (: EX1 (- (LENGTH (#FOURTH LEX1)) (LENGTH (#FOURTH LEX2))))
  ((NOT (ZERO EX1)) EX1)
  (: EX1 (- (SECOND LEX1) (SECOND LEX2)))
  ((NOT (ZERO EX1)) EX1)
  (: EX1 (- (FIRST LEX1) (FIRST LEX2)))
  ((NOT (ZERO EX1)) (COND ((AND (INTEGER BACK#) (NEGATIVE BACK#)) (- EX1)) (TRUE EX1)))
  (: LEX1 (THIRD LEX1))
  (: LEX2 (THIRD LEX2))
  (LOOP
    ((OR (ATOM LEX1) (ATOM LEX2)) 0)
    ((NOT (EQ (FIRST LEX1) (FIRST LEX2))) (- (FIRST LEX1) (FIRST LEX2)))
    (POP LEX1)
    (POP LEX2))))

% The highest unknown of an equation under ORDF: (its form, the form), %
% or FALSE when the equation has no unknown.                           %
% EX1 is the equation and LEX1 its unknown forms still to compare, EX2 %
% the highest so far and LEX2 its leading-derivative form, LEX3 that   %
% of the current one.                                                  %
PUTD (#HIGHEST2 (FUNCTION (EX1 LEX1 EX2 LEX2 LEX3)
  (: LEX1 (SCANF EX1))
  (: LEX1 (APPEND (FIRST LEX1) (SECOND LEX1)))
  (LOOP
    ((ATOM LEX1) (AND EX2 (LIST LEX2 EX2)))
    (: LEX3 (FA2R (FIRST LEX1)))
    (COND ((OR (NOT EX2) (POSITIVE (ORDF LEX3 LEX2)))
      (: EX2 (FIRST LEX1))
      (: LEX2 LEX3)))
    (POP LEX1))))
PUTD (#HIGHEST (FUNCTION (EX1) (FIRST (#HIGHEST2 EX1))))

% EQA2R: the solved form of an equation. %
PUTD (EQA2R (FUNCTION (EX1 LEX1 EX2)
  (: LEX1 (#HIGHEST2 EX1))
  ((NOT LEX1) FALSE)
  (: EX2 (#COEF EX1 (SECOND LEX1)))
  (LIST (FIRST LEX1) (/ (- (* EX2 (SECOND LEX1)) EX1) EX2))))

% EQR2A: a solved form as an equation again. %
PUTD (EQR2A (FUNCTION (LEX1)
  (UNFAC (- (FR2A (FIRST LEX1)) (SECOND LEX1)))))

% The position functions on A#, counted from 1. %
PUTD (RMVNTH (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1))
    ((NOT (> EX1 1)) (POP LEX1))
    (PUSH (POP LEX1) LEX2)
    (: EX1 (- EX1 1)))
  (: A# (REVERSE LEX2 LEX1))))
% INSNTH puts EX1 at position EX2 of A#; LEX1 holds the equations from %
% there on and LEX2 those passed, last first.                          %
PUTD (INSNTH (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX1 A#)
  (LOOP
    ((OR (ATOM LEX1) (NOT (> EX2 1))))
    (PUSH (POP LEX1) LEX2)
    (: EX2 (- EX2 1)))
  (: A# (REVERSE LEX2 (ADJOIN EX1 LEX1)))))

% A hook called with the system and with each residual. %
PUTD (NULL (FUNCTION (EX1) FALSE))

% SIMPL: is the right side EX1 at least as simple as EX2? EX3 and EX4  %
% are their denominators.                                              %
PUTD (SIMPL (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 (DEN EX1))
  (: EX4 (DEN EX2))
  ((AND (SUM EX3) (SUM EX4)) (NOT (> (LENGTH EX3) (LENGTH EX4))))
  ((SUM EX4) TRUE)
  ((SUM EX3) FALSE)
  (NOT (> (#LEN (NUM EX1)) (#LEN (NUM EX2))))))
PUTD (#LEN (FUNCTION (EX1) ((ATOM EX1) 1) (LENGTH EX1)))

% RSORT: exchange passes until the solved forms ascend in ORDF order, %
% the priority list left aside.                                       %
% In a pass LEX1 holds the forms still to pass, EX1 the one carried   %
% along and EX2 the next, EX4 their ORDF comparison, LEX2 the forms   %
% placed, last first, and EX3 is TRUE when the pass exchanged a pair. %
PUTD (RSORT (FUNCTION (ORDF LEX1 LEX2 EX1 EX2 EX3 EX4)
  ((ATOM A#) FALSE)
  (LOOP
    (: EX3 FALSE)
    (: LEX1 (REST A#))
    (: EX1 (FIRST A#))
    (: LEX2 FALSE)
    (LOOP
      ((ATOM LEX1))
      (: EX2 (POP LEX1))
      (: EX4 (ORDF (FIRST EX1) (FIRST EX2)))
      (COND
        ((AND (ZERO EX4) (SIMPL (SECOND EX1) (SECOND EX2))) (PUSH EX1 LEX2) (: EX1 EX2))
        ((NOT (NEGATIVE EX4)) (PUSH EX2 LEX2) (: EX3 TRUE))
        (TRUE (PUSH EX1 LEX2) (: EX1 EX2))))
    (: A# (REVERSE LEX2 (LIST EX1)))
    ((NOT EX3) TRUE))))

% DIFDIF: (orders, variables) by which LEX2 is a derivative of LEX1.   %
% LEX3 and LEX4 hold the orders of LEX1 and LEX2 still to compare,     %
% LEX5 their differences, last first.                                  %
PUTD (DIFDIF (FUNCTION (LEX1 LEX2 LEX3 LEX4 LEX5)
  ((NOT (EQ (FIRST LEX1) (FIRST LEX2))) FALSE)
  (: LEX3 (THIRD LEX1))
  (: LEX4 (THIRD LEX2))
  (LOOP
    ((OR (ATOM LEX3) (ATOM LEX4)) (LIST (REVERSE LEX5) (#FOURTH LEX1)))
    ((< (FIRST LEX4) (FIRST LEX3)) FALSE)
    (PUSH (- (POP LEX4) (POP LEX3)) LEX5))))

% MAXDIF: the lowest common derivative of two leading derivatives of  %
% the same function.                                                   %
% LEX1 and LEX2 are the forms, LEX3 and LEX4 their orders still to     %
% compare, LEX5 the larger orders, last first, EX1 their total.        %
PUTD (MAXDIF (FUNCTION (LEX1 LEX2 LEX3 LEX4 LEX5 EX1)
  ((NOT (EQ (FIRST LEX1) (FIRST LEX2))) FALSE)
  (: LEX3 (THIRD LEX1))
  (: LEX4 (THIRD LEX2))
  (: EX1 0)
  (LOOP
    ((OR (ATOM LEX3) (ATOM LEX4)))
    (PUSH (#MAX (FIRST LEX3) (FIRST LEX4)) LEX5)
    (: EX1 (+ EX1 (FIRST LEX5)))
    (POP LEX3)
    (POP LEX4))
  (LIST (FIRST LEX1) EX1 (REVERSE LEX5) (#FOURTH LEX1))))
PUTD (#MAX (FUNCTION (EX1 EX2) ((< EX1 EX2) EX2) EX1))

% TAKEDIF: the derivative of EX1 = N/D by the orders and variables LEX1, %
% numerator and denominator reduced together after each differentiation. %
% EX2 and EX3 are N and D, LEX2 and LEX3 the orders and variables still  %
% to take and EX4 and EX5 the current ones, EX6 the dummy unknown F#(0)  %
% that carries the denominator through UNFAC.                            %
PUTD (TAKEDIF (FUNCTION (LEX1 EX1 EX2 EX3 LEX2 LEX3 EX4 EX5 EX6)
  (: EX2 (NUM EX1))
  (: EX3 (DEN EX1))
  (: LEX2 (FIRST LEX1))
  (: LEX3 (SECOND LEX1))
  (: EX6 (LIST (' F#) 0))
  (LOOP
    ((OR (ATOM LEX2) (ATOM LEX3)))
    (: EX4 (POP LEX2))
    (: EX5 (POP LEX3))
    (LOOP
      ((NOT (POSITIVE EX4)))
      (: EX1 (- (* EX3 (DIF EX2 EX5)) (* EX2 (DIF EX3 EX5))))
      (: EX1 (UNFAC (+ EX1 (* EX3 EX3 EX6))))
      (: EX3 (#COEF EX1 EX6))
      (: EX2 (EVSUB EX1 EX6 0))
      (: EX4 (- EX4 1))))
  (/ EX2 EX3)))

% SUBMIN: the numerator of EX2 - EX1 over their least common denominator. %
% EX4 and EX5 are the dummy unknowns F#(-1) and F#(0) that carry the two  %
% denominators through UNFAC, EX3 the reduced combination of them.        %
PUTD (SUBMIN (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  (: EX4 (LIST (' F#) -1))
  (: EX5 (LIST (' F#) 0))
  (: EX3 (UNFAC (- (* EX4 (DEN EX1)) (* EX5 (DEN EX2)))))
  (UNFAC (+ (* (#COEF EX3 EX4) (NUM EX2)) (* (#COEF EX3 EX5) (NUM EX1))))))

% The completion steps. Each answers TRUE when it found nothing to do. %
PUTD (EQDIF (FUNCTION (LEX1 EX1 EX2)
  (: LEX1 A#)
  (: EX1 1)
  (LOOP
    ((ATOM (REST LEX1)) TRUE)
    ((= (FFIRST LEX1) (FIRST (SECOND LEX1)))
      (: EX2 (SUBMIN (SECOND (FIRST LEX1)) (SECOND (SECOND LEX1))))
      (RMVNTH (+ EX1 1))
      (#ADDCOND EX2)
      FALSE)
    (POP LEX1)
    (: EX1 (+ EX1 1)))))
% A new condition in front of the solved forms, unless it is 0. %
PUTD (#ADDCOND (FUNCTION (EX1)
  ((EQ EX1 0) FALSE)
  (: EX1 (EQA2R EX1))
  ((NOT EX1) FALSE)
  (PUSH EX1 A#)))

% FIRSTDIF: LEX1 holds the solved forms from the current one on and    %
% EX1 its position, LEX2 those after it and EX2 the position of the    %
% current one of these, LEX3 the (orders, variables) by which that one %
% derives from the first, EX3 the condition made.                      %
PUTD (FIRSTDIF (FUNCTION (LEX1 LEX2 EX1 EX2 LEX3 EX3)
  (: LEX1 A#)
  (: EX1 1)
  (LOOP
    ((ATOM LEX1) TRUE)
    (: LEX2 (REST LEX1))
    (: EX2 (+ EX1 1))
    ((LOOP
      ((ATOM LEX2) FALSE)
      ((AND (: LEX3 (DIFDIF (FFIRST LEX1) (FFIRST LEX2)))
          (#NONZEROLIST (FIRST LEX3)))
        (: EX3 (SUBMIN (TAKEDIF LEX3 (SECOND (FIRST LEX1))) (SECOND (FIRST LEX2))))
        (RMVNTH EX2)
        (#ADDCOND EX3)
        TRUE)
      (POP LEX2)
      (: EX2 (+ EX2 1)))
      FALSE)
    (POP LEX1)
    (: EX1 (+ EX1 1)))))
PUTD (#NONZEROLIST (FUNCTION (LEX1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((NOT (ZERO (POP LEX1))) TRUE))))

% RESTDIF: every right side reduced by the equations before it. %
PUTD (RESTDIF (FUNCTION (EX1 LEX1)
  (: EX1 2)
  (LOOP
    ((> EX1 (LENGTH A#)) TRUE)
    (: LEX1 (NTHNODE (- EX1 1) A#))
    (: C# (EQR2A LEX1))
    (RMVNTH EX1)
    (LOOP ((REDUCE (- EX1 1))))
    (COND
      ((EQ C# 0))
      (TRUE (INSNTH (EQA2R C#) EX1) (: EX1 (+ EX1 1)))))))

% REDUCE: one replacement in C# of a derivative of the leading derivative %
% of one of the first EX1 equations; TRUE when none applies.              %
% LEX1 holds the solved forms still to try, LEX3 the unknown forms of C#  %
% and LEX2 those still to try against the current equation, LEX4 the      %
% (orders, variables) of a derivative found.                              %
PUTD (REDUCE (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4)
  ((EQ C# 0) TRUE)
  (: LEX1 A#)
  (: LEX3 (SCANF C#))
  (: LEX3 (APPEND (FIRST LEX3) (SECOND LEX3)))
  (LOOP
    ((OR (ATOM LEX1) (NOT (POSITIVE EX1))) TRUE)
    (: LEX2 LEX3)
    ((LOOP
      ((ATOM LEX2) FALSE)
      ((: LEX4 (DIFDIF (FFIRST LEX1) (FA2R (FIRST LEX2))))
        (: C# (UNFAC (NUM (EVSUB C# (FIRST LEX2) (TAKEDIF LEX4 (SECOND (FIRST LEX1)))))))
        TRUE)
      (POP LEX2))
      FALSE)
    (POP LEX1)
    (: EX1 (- EX1 1)))))

% CROSSDIF: one integrability condition from two leading derivatives of %
% the same function, reduced by all equations.                           %
PUTD (CROSSDIF (FUNCTION (LEX1 LEX2 LEX3)
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1) TRUE)
    (: LEX2 (REST LEX1))
    ((LOOP
      ((ATOM LEX2) FALSE)
      ((AND (EQ (FFFIRST LEX1) (FFFIRST LEX2))
          (: LEX3 (MAXDIF (FFIRST LEX1) (FFIRST LEX2)))
          (#LASTOF
            (: C# (SUBMIN
              (TAKEDIF (DIFDIF (FFIRST LEX1) LEX3) (SECOND (FIRST LEX1)))
              (TAKEDIF (DIFDIF (FFIRST LEX2) LEX3) (SECOND (FIRST LEX2)))))
            (LOOP ((REDUCE (LENGTH A#))))
            (NULL C#)
            (NOT (EQ C# 0))))
        (#ADDCOND C#)
        TRUE)
      (POP LEX2))
      FALSE)
    (POP LEX1))))
PUTD (#LASTOF (FUNCTION LEX1 (FIRST (LASTNODE LEX1))))

% One completion step: TRUE when it changed the system. %
PUTD (#ICSTEP (FUNCTION ()
  ((NOT (EQDIF)) TRUE)
  ((NOT (FIRSTDIF)) TRUE)
  (RESTDIF)
  ((NOT FULLIC) FALSE)
  ((NOT (CROSSDIF)) TRUE)
  FALSE))

% DOINTCON: completes the determining equations with their           %
% integrability conditions; EX1 limits the number of steps.          %
% While it runs A# holds solved forms; A# is bound here, so that an     %
% abort or a stop leaves the global system as it was, and the completed  %
% system is assigned at the end.                                         %
PUTD (DOINTCON (FUNCTION (EX1)
  ((< (#NDET) 2) FALSE)
  (: A# (#INTCON EX1 A#))
  (DOSORT)
  (NEWLINE)
  (SA#)))
PUTD (#INTCON (FUNCTION (EX1 A# DENNUM LEX1 LEX2)
  (: DENNUM -30)
  (PRINT (' "IntCon"))
  (PRINT (' " N Eqns="))
  (: LEX1 (REST A#))
  (LOOP
    ((ATOM LEX1))
    ((#ANSEQ (FIRST LEX1)))
    (: LEX2 (#PUSHSF (EQA2R (POP LEX1)) LEX2)))
  (: A# (REVERSE LEX2))
  (LOOP
    (RSORT)
    (NULL A#)
    (PRINT (' " "))
    (PRINT (LENGTH A#))
    ((< (LENGTH A#) 2))
    ((EQ (LENGTH A#) ICNEQ))
    ((AND STOP# #ICSTOP))
    (COND ((INTEGER EX1) (: EX1 (- EX1 1))))
    ((AND (INTEGER EX1) (NEGATIVE EX1)))
    ((NOT (#ICSTEP))))
  (: LEX2 A#)
  (: A# FALSE)
  (LOOP
    ((ATOM LEX2))
    (PUSH (EQR2A (POP LEX2)) A#))
  (: A# (ADJOIN (' "{") (REVERSE A# LEX1)))
  (#NOZEROS)
  A#))
PUTD (#PUSHSF (FUNCTION (LEX1 LEX2) ((NOT LEX1) LEX2) (ADJOIN LEX1 LEX2)))

% The polynomial ansatz. #DEG, #PVARS and #PSUBL (the degree, the      %
% variables and the list of (function ansatz) pairs) are bound by the   %
% commands and read by the functions below.                             %
% PLY makes the ansatz of the unknown EX1: LEX1 holds its arguments     %
% still to sort, LEX3 the variables of the polynomial, LEX2 the         %
% arguments among them and LEX4 the others, EX2 the expanded (1 + sum   %
% of LEX2)^#DEG and EX3 the ansatz.                                     %
PUTD (PLY (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4 EX2 EX3)
  ((NOT (#FFORM EX1)) FALSE)
  (: LEX1 (#FARGS EX1))
  (: LEX3 (COND ((NOT #PVARS) LEX1) ((ATOM #PVARS) (LIST #PVARS)) (TRUE #PVARS)))
  (LOOP
    ((ATOM LEX1))
    (COND
      ((MEMBER (FIRST LEX1) LEX3) (PUSH (FIRST LEX1) LEX2))
      (TRUE (PUSH (FIRST LEX1) LEX4)))
    (POP LEX1))
  ((EMPTY LEX2) FALSE)
  (: LEX2 (REVERSE LEX2))
  (: LEX4 (REVERSE LEX4))
  (: EX2 (COND
    ((NOT (POSITIVE #DEG)) 1)
    (TRUE (EXPAND (^ (+ 1 (MKSUM LEX2)) #DEG)))))
  (: LEX1 (LISTSUM EX2))
  (: EX3 0)
  (LOOP
    ((ATOM LEX1))
    (: EX3 (+ EX3 (* (CODIV (POP LEX1)) (NEWF# LEX4)))))
  (PUSH (LIST EX1 EX3) #PSUBL)
  (PRTMATH (LIST (' ==) EX1 EX3))
  (NEWLINE)
  (NEWLINE)
  EX3))

% An assumption of the run that may lose solutions, noted with the run's %
% SUBLIST1# for DOCHECK, which reports it.                                %
EVAL ((: ASSUMED# FALSE))
EVAL ((: #VAROK FALSE))
PUTD (#ASSUME (FUNCTION (EX1) (PUSH (LIST SUBLIST1# EX1) ASSUMED#)))
% A factor divided out or divided by, or parts of a split taken as       %
% independent, that                                                      %
% hold a parameter (a name that is no variable, unknown or name with #)  %
% and no variable: the result holds where the parameter has no special  %
% value. Noted once as NONZERO (factor) or INDEPENDENT (v, parts...).   %
% While DOKAI forms a system SUBLIST1# is FALSE; #RETAG gives the notes  %
% so made to the run (EX1), or drops them when EX1 is FALSE.             %
PUTD (#NOTEFAC (FUNCTION (EX1)
  ((EQ (#PARAM EX1) TRUE) (#NOTE (LIST (' NONZERO) (EVAL EX1))))))
PUTD (#NOTESPLIT (FUNCTION (LEX1 EX1 #VAROK)
  ((ATOM (REST LEX1)) FALSE)
  (: #VAROK TRUE)
  ((EQ (#PARAM (ADJOIN (' {) LEX1)) TRUE) (#NOTE (ADJOIN (' INDEPENDENT) (ADJOIN EX1 LEX1))))))
% FALSE when EX1 holds a variable of UXLIST# (unless #VAROK), an        %
% infinitesimal, U, F# or DIF; else TRUE when it holds a parameter,     %
% else 0. EX2 walks EX1's arguments, EX3 is the answer so far.          %
PUTD (#PARAM (FUNCTION (EX1 EX2 EX3)
  ((NUMBER EX1) 0)
  ((NAME EX1)
    ((MEMBER EX1 UXLIST#) (AND #VAROK 0))
    ((MEMBER EX1 UUUXXX#) FALSE)
    (: EX2 (EXPLODE EX1))
    ((OR (EQ (FIRST EX2) SHARP#) (EQ (FIRST (REVERSE EX2)) SHARP#)) 0)
    TRUE)
  ((ATOM EX1) 0)
  ((MEMBER (FIRST EX1) (' (U F# DIF))) FALSE)
  (: EX2 (REST EX1))
  (: EX3 0)
  (LOOP
    ((ATOM EX2) EX3)
    (: EX1 (#PARAM (POP EX2)))
    ((NOT EX1) FALSE)
    (((EQ EX1 TRUE) (: EX3 TRUE))))))
% A divisor of a step: its factors that hold a parameter and no variable. %
PUTD (#NOTEDIV (FUNCTION (EX1 #VAROK LEX1)
  (: #VAROK TRUE)
  ((NOT (EQ (#PARAM EX1) TRUE)) FALSE)
  (: #VAROK FALSE)
  (: EX1 (FCTR EX1))
  (: LEX1 (APPEND (LISTPROD (NUM EX1)) (LISTPROD (DEN EX1))))
  (LOOP
    ((ATOM LEX1) FALSE)
    (#NOTEFAC (BASE (POP LEX1))))))
PUTD (#NOTE (FUNCTION (EX1)
  ((MEMBER (LIST SUBLIST1# EX1) ASSUMED#) FALSE)
  (#ASSUME EX1)))
PUTD (#RETAG (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 ASSUMED#)
  (LOOP
    ((ATOM LEX1) (: ASSUMED# (REVERSE LEX2)))
    (COND
      ((FFIRST LEX1) (PUSH (FIRST LEX1) LEX2))
      (EX1 (PUSH (LIST EX1 (SECOND (FIRST LEX1))) LEX2)))
    (POP LEX1))))

% A degree of the ansatz that is no integer from 0 up is refused. %
PUTD (#POLYDEG (FUNCTION (EX1)
  ((AND (INTEGER #DEG) (NOT (NEGATIVE #DEG))))
  (#REFUSE EX1 (' "needs a degree, an integer from 0 up"))))
PUTD (DOPOLY (FUNCTION (EX1 #DEG #PVARS #PSUBL)
  ((NOT (#POLYDEG (' DOPOLY))) FALSE)
  (#ASSUME (LIST (' DOPOLY) EX1 #DEG #PVARS))
  (: #PSUBL FALSE)
  (PLY EX1)
  (PSUB)))
PUTD (DOPOLYALL (FUNCTION (#DEG #PVARS #PSUBL)
  ((NOT (#POLYDEG (' DOPOLYALL))) FALSE)
  (#ASSUME (LIST (' DOPOLYALL) #DEG #PVARS))
  (: #PSUBL FALSE)
  (PSUB)))

% PSUB: every equation in turn with the substitutions so far, the new  %
% ansatz of its functions, and the splitting by OP1 (with OP# 0, which %
% leaves A# alone). #PANS tells whether an answer equation is in A#.   %
PUTD (PSUB (FUNCTION ()
  (: A# (#PSUB A#))
  (EVSA# (' F#) (' F#))
  (DOSORT)
  (SA#)))
PUTD (#PSUB (FUNCTION (A# LEX1 EX1 LEX2 #PANS)
  (: OP# 0)
  (: LEX1 (REST A#))
  (: A# FALSE)
  (LOOP
    ((ATOM LEX1))
    (: EX1 (POP LEX1))
    (PSB FALSE)
    (COND ((NOT (#ANSEQ EX1))
      (: LEX2 (THIRD (SCANF EX1)))
      (LOOP
        ((ATOM LEX2))
        (COND ((NOT (ASSOC (FIRST LEX2) #PSUBL)) (PLY (FIRST LEX2))))
        (POP LEX2))))
    (PSB (LIST (EVAL EX1))))
  (ADJOIN (' "{") (REVERSE A#))))

% PSB: the pending equations #PEND substituted and split; what is left %
% goes into A# (kept in reverse order while PSUB runs).                %
PUTD (PSB (FUNCTION (#PEND #PY LEX1 LEX2)
  (COND ((AND (EMPTY #PEND) (NOT #PANS))
    (: #PEND (REVERSE A#))
    (: A# FALSE)))
  (: LEX1 #PSUBL)
  (: #PSUBL FALSE)
  (LOOP
    ((ATOM LEX1))
    (PUSH (LIST (FFIRST LEX1) (EVAL (SECOND (FIRST LEX1)))) #PSUBL)
    (POP LEX1))
  (: #PSUBL (REVERSE #PSUBL))
  (: LEX1 #PEND)
  (: #PEND FALSE)
  (LOOP
    ((ATOM LEX1))
    (PUSH (#PSUBST (POP LEX1)) #PEND))
  (: #PEND (REVERSE #PEND))
  (LOOP
    ((ATOM #PEND))
    (: #PY (POP #PEND))
    (COND
      ((EQ #PY 0))
      ((#ANSEQ #PY) (PUSH #PY A#) (: #PANS TRUE))
      ((: LEX2 (OP1 #PY)) (: #PEND (APPEND (REST (THIRD LEX2)) #PEND)))
      (TRUE
        (: #PY (UNFAC #PY))
        (COND
          ((EQ #PY 0))
          ((#FFORM #PY) (SUBIT))
          ((MEMBER #PY A#))
          (TRUE (PUSH #PY A#))))))))
% Every substitution pair applied to EX1, then evaluated. %
PUTD (#PSUBST (FUNCTION (EX1 LEX1)
  (: LEX1 #PSUBL)
  (LOOP
    ((ATOM LEX1) (EVAL EX1))
    (: EX1 (SUB EX1 (FFIRST LEX1) (SECOND (FIRST LEX1))))
    (POP LEX1))))

% SUBIT: the bare unknown #PY of PSB vanishes: 0 replaces it in the    %
% pending equations, in A# and in the substitution list.               %
PUTD (SUBIT (FUNCTION (LEX5 LEX6)
  (: LEX5 #PEND)
  (: #PEND FALSE)
  (LOOP
    ((ATOM LEX5))
    (PUSH (EVSUB (POP LEX5) #PY 0) #PEND))
  (: #PEND (REVERSE #PEND))
  (: LEX5 A#)
  (: A# FALSE)
  (LOOP
    ((ATOM LEX5))
    (: LEX6 (EVSUB (POP LEX5) #PY 0))
    (COND ((NOT (EQ LEX6 0)) (PUSH LEX6 A#))))
  (: A# (REVERSE A#))
  (: LEX5 #PSUBL)
  (: #PSUBL FALSE)
  (LOOP
    ((ATOM LEX5))
    (PUSH (LIST (FFIRST LEX5) (EVSUB (SECOND (FIRST LEX5)) #PY 0)) #PSUBL)
    (POP LEX5))
  (: #PSUBL (REVERSE #PSUBL))))

% Staged solving from the stored equations, in classes of increasing  %
% numbers of terms.                                                    %
PUTD (BIGSOLV (FUNCTION ()
  (: A# (ADJOIN (' "{") SUBLIST1#))
  (SOLVEQS)))
PUTD (BIGINTCON (FUNCTION (BIGINTCON)
  (: BIGINTCON FALSE)
  (: A# (ADJOIN (' "{") SUBLIST1#))
  (SOLVEQS)))
PUTD (BIGPOLY (FUNCTION (#DEG #PVARS #PSUBL LEX1 EX1)
  ((NOT (#POLYDEG (' BIGPOLY))) FALSE)
  (#ASSUME (LIST (' BIGPOLY) #DEG))
  (: #PVARS FALSE)
  (: #PSUBL FALSE)
  (: LEX1 SUBLIST1#)
  (LOOP
    ((ATOM LEX1))
    (: EX1 (THIRD (POP LEX1)))
    (COND ((#FFORM EX1) (PLY EX1))))
  (: LEX1 SUBLIST1#)
  (: A# FALSE)
  (LOOP
    ((ATOM LEX1))
    (PUSH (#PSUBST (POP LEX1)) A#))
  (: A# (ADJOIN (' "{") (REVERSE A#)))
  (SOLVEQS)))

PUTD (SOLVEQS (FUNCTION (EX1)
  (: GETEQS# 1)
  (LOOP
    (PRINT GETEQS#)
    (PRINT (' " "))
    (: EX1 (GETEQS))
    (COND
      ((NOT BIGINTCON) (DOINTCON))
      (EX1 (DOSOLV)))
    ((EQ GETEQS# 99999)))
  (NEWLINE)
  A#))

% The answer equations at the end of a system (with its marker). %
PUTD (#ANSWERS (FUNCTION (LEX1)
  (: LEX1 (REST LEX1))
  (LOOP
    ((ATOM LEX1) FALSE)
    ((#ANSEQ (FIRST LEX1)) LEX1)
    (POP LEX1))))
% The number of terms of an equation. %
PUTD (#NTERMS (FUNCTION (EX1) ((SUM EX1) (LENGTH (REST EX1))) 1))

% The stored right sides of SUBLIST1# replaced at once by the current %
% ones of LEX1 (answer equations in the same order); fixed numbers stay. %
% EX1 is the equation, LEX2 walks SUBLIST1# beside LEX1, EX2 numbers the %
% placeholders and LEX3 pairs each placeholder with its new right side.  %
PUTD (#SUBANS (FUNCTION (EX1 LEX1 LEX2 EX2 LEX3)
  (: LEX2 SUBLIST1#)
  (: EX2 1)
  (LOOP
    ((OR (ATOM LEX1) (ATOM LEX2)))
    (COND ((NOT (NUMBER (THIRD (FIRST LEX2))))
      (: EX1 (SUB EX1 (THIRD (FIRST LEX2)) (LIST (' #SUBANS) EX2)))
      (PUSH (LIST (LIST (' #SUBANS) EX2) (THIRD (FIRST LEX1))) LEX3)))
    (POP LEX1)
    (POP LEX2)
    (: EX2 (+ EX2 1)))
  (LOOP
    ((ATOM LEX3) (EVAL EX1))
    (: EX1 (SUB EX1 (FFIRST LEX3) (SECOND (FIRST LEX3))))
    (POP LEX3))))

% GETEQS: the stored equations of the current size class GETEQS#, with %
% the current solution put in, join A#; GETEQS# becomes the next class %
% (99999 when there is none). TRUE when any was added.                 %
% The flag EX1 of GETEQS is set by #GETEQS, which binds A# while the %
% marker is off.                                                      %
PUTD (GETEQS (FUNCTION (EX1)
  (: A# (#GETEQS A#))
  (DOSORT)
  EX1))
% LEX1 holds the answer equations, LEX2 the stored equations still to  %
% look at and EX2 the current one, EX3 its number of terms and EX4 the %
% class being taken.                                                   %
PUTD (#GETEQS (FUNCTION (A# LEX1 LEX2 EX2 EX3 EX4)
  (: LEX1 (#ANSWERS A#))
  (: EX4 GETEQS#)
  (: GETEQS# 99999)
  (: A# (REST A#))
  (: LEX2 (RDISK (' SAVEA#) (' KAI)))
  ((NOT (COLUMN# LEX2))
    (REFUSE# (LIST (' "SAVEA#.KAI cannot be read: staged solving needs the stored equations"))))
  (: LEX2 (REST LEX2))
  (LOOP
    ((ATOM LEX2))
    (: EX2 (POP LEX2))
    ((#ANSEQ EX2))
    (: EX3 (#NTERMS EX2))
    (COND
      ((EQ EX3 EX4)
        (: EX2 (UNFAC (#SUBANS EX2 LEX1)))
        (COND ((AND (NOT (EQ EX2 0)) (NOT (MEMBER EX2 A#)))
          (PUSH EX2 A#)
          (: EX1 TRUE))))
      ((AND (> EX3 EX4) (< EX3 GETEQS#)) (: GETEQS# EX3))))
  (ADJOIN (' "{") A#)))

STOPLOAD FALSE
