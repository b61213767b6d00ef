% Solving the determining equations: DOSOLV and its relatives, the eight %
% operations OP1 ... OP8, the scan of an equation and the helpers.       %
% Load through DRIVER after the run state and the normalization of the   %
% symmetry application (A#, SA#, LA#, DOSORT, EVSA#, NEWF#, UNFAC, NULF#). %
% Unknowns are the forms F#(n, ...) and their DIF forms; every equation   %
% of A# is linear and homogeneous in them. An operation either succeeds  %
% and returns its action record (what it used, then what it produced),   %
% or declines with FALSE and leaves A# as it was.                        %

% Shapes of the run state. %
PUTD (#ANSEQ (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' ==)))))
PUTD (#FFORM (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' F#)))))
PUTD (#DIFFORM (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' DIF)))))
% The factors of a term as a list. %
PUTD (#FACTORS (FUNCTION (EX1) ((PRODUCT EX1) (REST EX1)) (LIST EX1)))
% Every unknown form set to 0, derivatives included (NULF# gives 0). %
PUTD (#ZEROF (FUNCTION (EX1) (EVAL (SUB EX1 (' F#) (' NULF#)))))
% The coefficient of the unknown EX2 in the linear expression EX1. %
PUTD (#COEF (FUNCTION (EX1 EX2) (#ZEROF (SUB EX1 EX2 1))))
% The term scale kept: EX1 normalized with the dummy unknown F#(0), then %
% divided by that dummy's coefficient, so that it is not dropped as a   %
% factor (the same trick as in the normalization of answers).           %
PUTD (#KEEPSCALE (FUNCTION (EX1 EX2)
  (: EX2 (UNFAC (+ EX1 (LIST (' F#) 0))))
  (/ (EVSUB EX2 (LIST (' F#) 0) 0) (#COEF EX2 (LIST (' F#) 0)))))
% Does one of the forms of LEX1 contain EX1? %
PUTD (#ANYHAS (FUNCTION (LEX1 EX1)
  (LOOP
    ((EMPTY LEX1) FALSE)
    ((NOT (FREE (POP LEX1) EX1)) TRUE))))
% The variables of UXLIST# that EX1 contains, in UXLIST# order. %
PUTD (#VARSOF (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 UXLIST#)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (COND ((NOT (FREE EX1 (FIRST LEX1))) (PUSH (FIRST LEX1) LEX2)))
    (: LEX1 (REST LEX1)))))
% The arguments of an unknown F#(n, args...). %
PUTD (#FARGS (FUNCTION (EX1) (RREST EX1)))
% The unknown functions of LEX1 that depend on the variable EX1. %
PUTD (#DEPON (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) LEX2)
    (COND ((MEMBER EX1 (#FARGS (FIRST LEX1))) (PUSH (FIRST LEX1) LEX2)))
    (: LEX1 (REST LEX1)))))
% The list EX1 without the element EX2 (compared by =). %
PUTD (RMV (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (COND ((NOT (= (FIRST LEX1) EX1)) (PUSH (FIRST LEX1) LEX2)))
    (: LEX1 (REST LEX1)))))
% A printed column. %
PUTD (#PRTCOL (FUNCTION (LEX1) (PRTMATH (ADJOIN (' "{") LEX1))))

% The scan of an equation, SCANF and its walker SCNF, is defined with  %
% the normalization, which needs it first.                              %

% VARS: the variables of UXLIST# in EX1, as (those also in EX2, the others). %
% LEX1 holds the variables still to sort, LEX2 and LEX3 those in both and    %
% those in EX1 only.                                                         %
PUTD (VARS (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3)
  (: LEX1 UXLIST#)
  (LOOP
    ((EMPTY LEX1) (LIST (REVERSE LEX2) (REVERSE LEX3)))
    (COND
      ((FREE EX1 (FIRST LEX1)))
      ((FREE EX2 (FIRST LEX1)) (PUSH (FIRST LEX1) LEX3))
      (TRUE (PUSH (FIRST LEX1) LEX2)))
    (: LEX1 (REST LEX1)))))

% REPLA#: equation NUMA# of A# (counted after the marker) becomes EX1.  %
% LEX1 holds the equations still to pass and LEX2 those passed, last    %
% first, EX2 the count still to go.                                     %
PUTD (REPLA# (FUNCTION (EX1 LEX1 LEX2 EX2)
  (: LEX1 A#)
  (: EX2 NUMA#)
  (PUSH (POP LEX1) LEX2)
  (LOOP
    ((ATOM LEX1))
    ((ZERO EX2))
    (: EX2 (- EX2 1))
    ((ZERO EX2) (POP LEX1) (PUSH EX1 LEX2))
    (PUSH (POP LEX1) LEX2))
  (: A# (REVERSE LEX2 LEX1))
  EX1))

% A# without its zero equations. %
PUTD (#NOZEROS (FUNCTION (LEX1 LEX2)
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1) (: A# (REVERSE LEX2)))
    (COND ((NOT (EQ (FIRST LEX1) 0)) (PUSH (FIRST LEX1) LEX2)))
    (: LEX1 (REST LEX1)))))

% The number of equations before the first answer equation of A#. %
PUTD (#NDET (FUNCTION (LEX1 EX1)
  (: LEX1 (REST A#))
  (: EX1 0)
  (LOOP
    ((ATOM LEX1) EX1)
    ((#ANSEQ (FIRST LEX1)) EX1)
    (: EX1 (+ EX1 1))
    (: LEX1 (REST LEX1)))))

% The driver. A sweep tries the operations 1 ... m in turn over the    %
% equations in order and stops at the first success; after a success a %
% new sweep starts, until a sweep finds nothing, one step was asked for %
% (n = 0) or STOP# was set at a break level. Each sweep notes its A#   %
% in #STOPA, and a run that ends of itself clears it: a run stopped or  %
% aborted leaves it, and when the next run starts on that very A# it   %
% keeps XTND#, so that it goes on as the first run would have.         %
% EX1 is n, EX2 the number of operations tried and EX3 a sweep's action %
% record; EX4 and LEX1 are not used.                                    %
PUTD (DOSOLV (FUNCTION (EX1 EX2 EX3 EX4 LEX1)
  (FLAGSET)
  (NEWLINE)
  (: B# 0)
  (: @ 0)
  (: XTND# (AND XTND# (EQ A# #STOPA)))
  (: #STOPA FALSE)
  (: STOP# FALSE)
  (: EX2 (#NOPS))
  (COND ((AND (INTEGER EX1) (NOT (ZERO EX1)))
    (: EX2 (MIN (ABS EX1) EX2))))
  (LOOP
    (COND (AUTOSAVE# (WDISK A# AUTOSAVE (' KAI))))
    (: #STOPA A#)
    (: EX3 (#SWEEP EX2))
    (COND (EX3 (#SUCCESS EX1 EX3)))
    ((NOT EX3))
    ((EQ EX1 0))
    ((IDENTITY STOP#)))
  (: #STOPA (AND STOP# A#))
  (: STOP# FALSE)
  (: EQN# FALSE)
  (NEWLINE)
  A#))

% The number of operations: NOP# when it is a positive integer, else 8. %
PUTD (#NOPS (FUNCTION ()
  ((AND (INTEGER NOP#) (POSITIVE NOP#)) (MIN NOP# 8))
  8))

% One sweep with the operations 1 ... EX1; the action record of the  %
% first success, or FALSE. Each try runs in #STEP with A#, NF# and    %
% XTND# bound, and only a success is kept, NF# first: an abort in the  %
% middle of a step, or a step that declines, leaves them as they were. %
% EX2 is the operation's name, LEX1 the equations still to try and    %
% then the record, EX3 what #STEP gives.                               %
PUTD (#SWEEP (FUNCTION (EX1 EX2 LEX1 EX3)
  (: OP# 1)
  (LOOP
    ((> OP# EX1) FALSE)
    ((IDENTITY STOP#) FALSE)
    (: EX2 (COMPRESS (LIST (' OP) OP#)))
    (: NUMA# 1)
    (: LEX1 (REST A#))
    (: LEX1
      (LOOP
        ((ATOM LEX1) FALSE)
        ((IDENTITY STOP#) FALSE)
        (: EQN# (FIRST LEX1))
        ((: EX3 (#STEP EQN# EX2 A# NF# XTND#))
          (: NF# (THIRD EX3))
          (: XTND# (#FOURTH EX3))
          (: A# (SECOND EX3))
          (FIRST EX3))
        (: NUMA# (+ NUMA# 1))
        (: LEX1 (REST LEX1))))
    ((IDENTITY LEX1) LEX1)
    (: OP# (+ OP# 1)))))

% One try of the operation EX2 on the equation EX1: (its record, A#,  %
% NF#, XTND#) on success, else FALSE; those three are bound here.     %
PUTD (#STEP (FUNCTION (EX1 EX2 A# NF# XTND# LEX1)
  (: LEX1 (OP EX1 EX2))
  (AND LEX1 (LIST LEX1 A# NF# XTND#))))

% What follows a success: the progress line, the sort, and the reports %
% asked for by a zero or negative argument EX1.                        %
PUTD (#SUCCESS (FUNCTION (EX1 LEX1)
  (COND (DOSOLV (PRINTLINE (APPEND (SA#) (LIST OP# NUMA#)))))
  (DOSORT)
  (COND ((NOT (EQ OP# (#NOPS))) (: XTND# FALSE)))
  (COND ((AND (INTEGER EX1) (NOT (POSITIVE EX1)))
    (#PRTCOL LEX1)
    (NEWLINE)
    (NEWLINE)
    (COND ((< EX1 (- (#NOPS)))
      (PRTMATH A#)
      (NEWLINE)
      (NEWLINE)))))))

% DONSTEP: EX1 single steps, then the progress figure. %
PUTD (DONSTEP (FUNCTION (EX1)
  (OR (INTEGER EX1) (: EX1 1))
  (LOOP
    ((NOT (POSITIVE EX1)) (SA#))
    (DOSOLV 0)
    (: EX1 (- EX1 1)))))

% DOOP: operation EX1 once on equation EX2, without sorting. %
PUTD (DOOP (FUNCTION (EX1 EX2 LEX1)
  (: OP# EX1)
  (: NUMA# EX2)
  (: EQN# (AND (INTEGER EX2) (POSITIVE EX2) (NTHNODE EX2 A#)))
  (: LEX1 (AND (INTEGER EX1) (POSITIVE EX1) (NOT (> EX1 8)) EQN#
    (OP EQN# (COMPRESS (LIST (' OP) EX1)))))
  (PRINTLINE (APPEND (SA#) (LIST EX1 EX2)))
  ((IDENTITY LEX1) (ADJOIN (' "{") LEX1))
  FALSE))

% OP: the named operation on one equation; the marker, 0 and the answer %
% equations are left alone.                                             %
PUTD (OP (FUNCTION (EX1 EX2)
  ((ATOM EX1) FALSE)
  ((#ANSEQ EX1) FALSE)
  ((NOT (MEMBER EX2 (' (OP1 OP2 OP3 OP4 OP5 OP6 OP7 OP8)))) FALSE)
  (APPLY EX2 (LIST EX1))))

% OP1: split by linear independence. No unknown depends on the variable %
% v, so each coefficient of the distinct v-parts vanishes on its own.  %
% With OP# 0 only the record is made and A# is left alone.             %
% EX1 is the equation and LEX1 the forms of its scan, LEX2 the          %
% variables still to try and EX2 the current v, LEX3 what SPLTSUM gives %
% (then its coefficients), LEX4 the new equations.                      %
PUTD (OP1 (FUNCTION (EX1 LEX1 LEX2 EX2 LEX3 LEX4)
  ((NOT (SUM EX1)) FALSE)
  (: LEX1 (SCANF EX1))
  (: LEX1 (APPEND (FIRST LEX1) (SECOND LEX1)))
  (: LEX2 UXLIST#)
  (LOOP
    ((EMPTY LEX2) FALSE)
    (: EX2 (POP LEX2))
    ((AND (NOT (FREE EX1 EX2)) (NOT (#ANYHAS LEX1 EX2))
        (: LEX3 (SPLTSUM EX1 EX2))
        (REST (SECOND LEX3)))
      (: LEX3 (FIRST LEX3))
      (LOOP
        ((EMPTY LEX3))
        (PUSH (UNFAC (POP LEX3)) LEX4))
      (: LEX4 (REVERSE LEX4))
      (COND ((NOT (EQ OP# 0)) (#SPLITINTO LEX4)))
      (LIST EX2 EX1 (ADJOIN (' "{") LEX4))))))

% The equation NUMA# of A# replaced by the equations of LEX1 in front of  %
% all others; A# changes in one assignment, so that an abort leaves it    %
% whole.                                                                   %
% LEX2 walks A# and then the new equations, LEX3 the system being built    %
% and EX1 the number of the equation passed.                               %
PUTD (#SPLITINTO (FUNCTION (LEX1 LEX2 LEX3 EX1)
  (: LEX2 (REST A#))
  (: EX1 1)
  (LOOP
    ((ATOM LEX2))
    (COND ((AND (NOT (EQ EX1 NUMA#)) (NOT (EQ (FIRST LEX2) 0))) (PUSH (FIRST LEX2) LEX3)))
    (POP LEX2)
    (: EX1 (+ EX1 1)))
  (: LEX2 (REVERSE LEX1))
  (: LEX3 (REVERSE LEX3))
  (LOOP
    ((ATOM LEX2))
    (COND ((NOT (EQ (FIRST LEX2) 0)) (PUSH (FIRST LEX2) LEX3)))
    (POP LEX2))
  (: A# (ADJOIN (' "{") LEX3))))

% SPLTSUM: EX1 as coefficients free of EX2 times distinct EX2-parts.    %
% LEX1 holds the terms still to do, LEX2 the coefficients and LEX3 the  %
% EX2-parts so far, LEX4 the pair ADDTO hands back.                     %
PUTD (SPLTSUM (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3 LEX4)
  (: LEX1 (LISTSUM (EVAL EX1)))
  (LOOP
    ((EMPTY LEX1))
    (: LEX4 (ADDTO LEX2 LEX3 (SPLTPROD (POP LEX1) EX2)))
    (: LEX2 (FIRST LEX4))
    (: LEX3 (SECOND LEX4)))
  (#NOTESPLIT LEX3 EX2)
  (COND ((AND (NOT (ATOM SHOW#)) (NOT (NSHOW (ADJOIN (' "{") LEX3))))
    (NEWLINE)
    (#PRTCOL LEX3)
    (NEWLINE)
    (PRINT (' "assumed lin indep & nonzero in"))
    (COND ((GETD (' SHOWEX)) (SHOWEX EQN#)) (TRUE (SPACES 1) (PRTMATH EQN#)))
    (NEWLINE)
    (COND (PAUSE (BREAK (' " ") (' " "))))))
  (LIST (#EVLIST LEX2) (#EVLIST LEX3))))
PUTD (#EVLIST (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (PUSH (EVAL (POP LEX1)) LEX2))))

% SPLTPROD: a term as (its factors free of EX2, its factors with EX2).  %
% EX1 is the term, LEX1 its factors still to sort, LEX2 and LEX3 those  %
% free of EX2 and those with it.                                        %
PUTD (SPLTPROD (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3)
  (: LEX1 (#FACTORS (FCTR (#KEEPSCALE EX1))))
  (LOOP
    ((EMPTY LEX1))
    (COND
      ((FREE (FIRST LEX1) EX2) (PUSH (FIRST LEX1) LEX2))
      (TRUE (PUSH (FIRST LEX1) LEX3)))
    (POP LEX1))
  (LIST (EVAL (MKPROD (REVERSE LEX2))) (EVAL (MKPROD (REVERSE LEX3))))))

% ADDTO: the pair EX1 = (coefficient, part) merged into the coefficient %
% of an equal part, or added at the end.                                %
% LEX1 and LEX2 are the coefficients and the parts so far, LEX3 and     %
% LEX4 walk them side by side.                                          %
PUTD (ADDTO (FUNCTION (LEX1 LEX2 EX1 LEX3 LEX4)
  (: LEX3 LEX1)
  (: LEX4 LEX2)
  (LOOP
    ((ATOM LEX4)
      (LIST (APPEND LEX1 (LIST (FIRST EX1))) (APPEND LEX2 (LIST (SECOND EX1)))))
    ((= (FIRST LEX4) (SECOND EX1))
      (REPLACEF LEX3 (+ (FIRST LEX3) (FIRST EX1)))
      (LIST LEX1 LEX2))
    (: LEX3 (REST LEX3))
    (: LEX4 (REST LEX4)))))

% SPLTF: a term as (its factors with unknowns, its other factors). EX1  %
% is the term, LEX1 its factors still to sort, LEX2 those with unknowns %
% and LEX3 the others.                                                  %
PUTD (SPLTF (FUNCTION (EX1 LEX1 LEX2 LEX3)
  (: LEX1 (#FACTORS EX1))
  (LOOP
    ((EMPTY LEX1))
    (COND
      ((FREE (FIRST LEX1) (' F#)) (PUSH (FIRST LEX1) LEX3))
      (TRUE (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))
  (LIST (MKPROD (REVERSE LEX2)) (MKPROD (REVERSE LEX3)))))

% OP2: algebraic solution in an equation without derivatives. %
PUTD (OP2 (FUNCTION (EX1 LEX1)
  (: LEX1 (SCANF EX1))
  ((FIRST LEX1) FALSE)
  (OP7 EX1 LEX1)))

% OP7: algebraic solution for an undifferentiated unknown that depends  %
% on every variable of the equation and is not met differentiated in it. %
% EX1 is the equation and LEX1 its scan, LEX2 the undifferentiated       %
% unknowns still to try, LEX3 the equation's variables, EX2 the unknown  %
% solved for and EX3 its value.                                          %
PUTD (OP7 (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 LEX3)
  (OR LEX1 (: LEX1 (SCANF EX1)))
  (: LEX2 (REVERSE (SECOND LEX1)))
  (: LEX3 (#VARSOF EX1))
  (: EX2
    (LOOP
      ((EMPTY LEX2) FALSE)
      ((AND (#FFORM (FIRST LEX2)) (NOT (MEMBER (FIRST LEX2) (#FOURTH LEX1)))
          (#ALLIN LEX3 (#FARGS (FIRST LEX2))))
        (FIRST LEX2))
      (POP LEX2)))
  ((NOT EX2) FALSE)
  (: EX3 (EVSUB EX1 EX2 0))
  (: EX3 (/ (- EX3) (- (EVSUB EX1 EX2 1) EX3)))
  (EVSA# EX2 EX3)
  (LIST EX1 EX2 EX3)))
PUTD (#FOURTH (FUNCTION (LEX1) (FIRST (RRREST LEX1))))
% Are all elements of LEX1 in LEX2? %
PUTD (#ALLIN (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) TRUE)
    ((NOT (MEMBER (POP LEX1) LEX2)) FALSE))))

% OP3: a single-term equation (a vanishing derivative, or a vanishing   %
% unknown), or a variable on which exactly one unknown depends, met     %
% undifferentiated only.                                                %
% EX1 is the equation and LEX1 its scan; EX2 is the form that vanishes  %
% (then its unknown) and EX3 its value, or else the variable tried and  %
% #OP3V's record; LEX2 holds the variables still to try.                %
PUTD (OP3 (FUNCTION (EX1 LEX1 EX2 EX3 LEX2)
  (: LEX1 (SCANF EX1))
  ((NOT (SUM EX1))
    (COND
      ((FIRST LEX1)
        (: EX2 (FIRST (REVERSE (FIRST LEX1))))
        (: EX3 (#VANISHING EX2))
        (: EX2 (SECOND EX2)))
      ((SECOND LEX1)
        (: EX2 (FIRST (REVERSE (SECOND LEX1))))
        (: EX3 0)))
    ((NOT (#FFORM EX2)) FALSE)
    (EVSA# EX2 EX3)
    (LIST EX1 EX2 EX3))
  (: LEX2 UXLIST#)
  (LOOP
    ((EMPTY LEX2) FALSE)
    (: EX2 (POP LEX2))
    ((AND (NOT (FREE EX1 EX2)) (: EX3 (#OP3V EX1 EX2 LEX1))) EX3))))

% The general solution of the vanishing derivative EX1 = (DIF f v1 n1 ...): %
% for each variable a polynomial in it of one degree less than its count, %
% with new functions of f's other arguments as coefficients.              %
% EX2 is f and LEX1 its variables and counts still to do, EX3 the current   %
% variable and EX4 its count, EX5 the polynomial in it and EX6 the sum so   %
% far.                                                                      %
PUTD (#VANISHING (FUNCTION (EX1 EX2 LEX1 EX3 EX4 EX5 EX6)
  (: EX2 (SECOND EX1))
  (: LEX1 (RREST EX1))
  (: EX6 0)
  (LOOP
    ((ATOM LEX1) EX6)
    (: EX3 (POP LEX1))
    (: EX4 1)
    (COND ((INTEGER (FIRST LEX1)) (: EX4 (POP LEX1))))
    (: EX5 0)
    (LOOP
      ((ZERO EX4))
      (: EX5 (+ (* EX5 EX3) (NEWF# (RMV (#FARGS EX2) EX3))))
      (: EX4 (- EX4 1)))
    (: EX6 (+ EX6 EX5)))))

% OP3 for one variable EX2 of the equation EX1 with scan LEX1. LEX2     %
% holds the unknowns that depend on EX2 and EX3 the one, EX4 its        %
% coefficient and then its value, LEX3 and LEX4 the coefficients and    %
% the EX2-parts of that value, LEX5 the arguments a new function takes, %
% EX5 the solution; EX6 is not used.                                    %
PUTD (#OP3V (FUNCTION (EX1 EX2 LEX1 LEX2 EX3 EX4 LEX3 LEX4 EX5 EX6 LEX5)
  (: LEX2 (#DEPON (THIRD LEX1) EX2))
  ((NOT (AND LEX2 (EMPTY (REST LEX2)))) FALSE)
  (: EX3 (FIRST LEX2))
  ((MEMBER EX3 (#FOURTH LEX1)) FALSE)
  ((NOT (MEMBER EX3 (SECOND LEX1))) FALSE)
  (: EX4 (#COEF EX1 EX3))
  ((EQ EX4 0) FALSE)
  (#NOTEDIV EX4)
  (: EX4 (/ (- (EVSUB EX1 EX3 0)) EX4))
  (: LEX3 (SPLTSUM EX4 EX2))
  (: LEX4 (SECOND LEX3))
  (: LEX3 (FIRST LEX3))
  (: EX5 0)
  (LOOP
    ((EMPTY LEX3))
    (COND ((NOT (#OTHERVAR (FIRST LEX4) EX2 (#FARGS EX3)))
      (: LEX5 (#INTERSECT (#FARGS EX3) (#VARSOF (FIRST LEX3))))
      (: EX5 (+ EX5 (* (FIRST LEX4) (NEWF# (RMV LEX5 EX2)))))))
    (POP LEX3)
    (POP LEX4))
  (EVSA# EX3 EX5)
  (LIST EX2 EX1 EX3 EX5)))
% Does EX1 contain a variable other than EX2 that is not in LEX1? A part %
% with such a variable cannot stand in a function that lacks it.        %
% LEX2 holds EX1's variables still to check.                             %
PUTD (#OTHERVAR (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX2 (#VARSOF EX1))
  (LOOP
    ((EMPTY LEX2) FALSE)
    ((AND (NOT (EQ (FIRST LEX2) EX2)) (NOT (MEMBER (FIRST LEX2) LEX1))) TRUE)
    (POP LEX2))))
% The elements of LEX1 that are in LEX2, in LEX1's order. %
PUTD (#INTERSECT (FUNCTION (LEX1 LEX2 LEX3)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX3))
    (COND ((MEMBER (FIRST LEX1) LEX2) (PUSH (FIRST LEX1) LEX3)))
    (POP LEX1))))

% A derivative form with one derivative in EX2 taken back: the count of %
% EX2 lowered by one, the variable dropped at count 1, the bare function %
% when no variable is left.                                              %
% LEX1 holds the variables and counts still to pass and LEX2 those kept, %
% last first.                                                            %
% EX1 is the form.                                                       %
PUTD (#DIFLOWER (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX1 (RREST EX1))
  (LOOP
    ((ATOM LEX1))
    ((EQ (FIRST LEX1) EX2)
      (POP LEX1)
      (COND
        ((AND (INTEGER (FIRST LEX1)) (> (FIRST LEX1) 2))
          (PUSH EX2 LEX2) (PUSH (- (POP LEX1) 1) LEX2))
        ((INTEGER (FIRST LEX1)) (POP LEX1) (PUSH EX2 LEX2))))
    (PUSH (POP LEX1) LEX2))
  (: LEX2 (REVERSE LEX2 LEX1))
  ((EMPTY LEX2) (SECOND EX1))
  (ADJOIN (' DIF) (ADJOIN (SECOND EX1) LEX2))))
% Is EX2 among the differentiation variables of the DIF form EX1? %
PUTD (#DIFBY (FUNCTION (EX1 EX2) (MEMBER EX2 (RREST EX1))))

% OP4: integration of an exact derivative in one variable. EX1 is the   %
% equation, LEX1 the variables still to try, EX2 the current one and    %
% EX3 its record.                                                       %
PUTD (OP4 (FUNCTION (EX1 LEX1 EX2 EX3)
  ((FREE EX1 (' DIF)) FALSE)
  (: LEX1 UXLIST#)
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX2 (POP LEX1))
    ((AND (NOT (FREE EX1 EX2)) (: EX3 (#OP4V EX1 EX2))) EX3))))

% OP4 in the variable EX2. LEX2 collects the v-derivative terms as      %
% (factor, derivative), LEX3 the v-free terms.                          %
% EX1 is the equation and EX2 is v; LEX1 holds its terms still to do    %
% (FAIL for a term that is no v-derivative nor free of v; later a walk  %
% over LEX2), LEX4 a term's (unknown part, other factor) and EX3 its    %
% unknown part, EX4 the first derivative term's factor, EX6 a quotient  %
% of factors and then the v-free terms' integral, later the record of   %
% OP4 on the result, EX5 the integral.                                  %
PUTD (#OP4V (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3 LEX4 EX3 EX4 EX5 EX6)
  (: LEX1 (LISTSUM EX1))
  ((NOT (LOOP
    ((EMPTY LEX1) TRUE)
    (: LEX4 (SPLTF (POP LEX1)))
    (: EX3 (FIRST LEX4))
    (COND
      ((#DIFFORM EX3)
        (COND
          ((FREE (SECOND EX3) EX2) (PUSH (MULTFORM (SECOND LEX4) EX3) LEX3))
          ((NOT (#DIFBY EX3 EX2)) (: LEX1 (' FAIL)))
          (TRUE (PUSH LEX4 LEX2))))
      ((FREE EX3 EX2) (PUSH (MULTFORM (SECOND LEX4) EX3) LEX3))
      (TRUE (: LEX1 (' FAIL))))
    ((EQ LEX1 (' FAIL)) FALSE))) FALSE)
  ((EMPTY LEX2) FALSE)
  (: LEX2 (REVERSE LEX2))
  (: EX4 (SECOND (FIRST LEX2)))
  (: EX5 0)
  (: LEX1 LEX2)
  ((NOT (LOOP
    ((EMPTY LEX1) TRUE)
    (: EX6 (/ (SECOND (FIRST LEX1)) EX4))
    ((NOT (FREE EX6 EX2)) FALSE)
    (: EX5 (+ EX5 (* EX6 (#DIFLOWER (FIRST (POP LEX1)) EX2)))))) FALSE)
  (#NOTEDIV EX4)
  (: EX6 (INT (/ (MKSUM (REVERSE LEX3)) EX4) EX2))
  (: EX5 (+ EX5 EX6))
  (: EX5 (QINT EX5))
  ((NOT EX5) FALSE)
  (: EX5 (UNFAC (EVAL (+ EX5 (NEWF# (RMV (#VARSOF EX1) EX2))))))
  (REPLA# EX5)
  (: EX6 (OP4 EX5))
  ((IDENTITY EX6) (ADJOIN EX2 (ADJOIN EX1 EX6)))
  (LIST EX2 EX1 EX5)))

% QINT: an integral left undone is reported; with TRYINT# on the user   %
% may supply it at a break level in DONEINT#.                           %
PUTD (QINT (FUNCTION (DOINT# DONEINT#)
  ((FREE DOINT# (' INT)) DOINT#)
  (PRINT (LIST (' " OP#") OP# (' " , NUMA#") NUMA# (' " , cannot do INT in")))
  (PRTMATH DOINT#)
  (NEWLINE)
  ((IDENTITY TRYINT#)
    (BREAK TRUE (' "Take break if you can do it, expn in DOINT#, leave answer in DONEINT#"))
    DONEINT#)
  FALSE))

% LINSOLV: the solution of EX1 = 0 for EX2 when EX1 is linear in it.    %
% EX3 is EX1 at EX2 = 0 and EX4 the coefficient of EX2.                 %
PUTD (LINSOLV (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 (EVSUB EX1 EX2 0))
  (: EX4 (- (EVSUB EX1 EX2 1) EX3))
  ((EQ EX4 0) FALSE)
  ((NOT (FREE EX4 EX2)) FALSE)
  ((NOT (EQ (EXPD (- EX1 (+ (* EX4 EX2) EX3))) 0)) FALSE)
  (#NOTEDIV EX4)
  (/ (- EX3) EX4)))

% OP5: a linear second-order equation in one variable. EX1 is the       %
% equation and LEX1 its scan, LEX2 the variables still to try, EX2 the  %
% current one and EX3 its record.                                       %
PUTD (OP5 (FUNCTION (EX1 LEX1 LEX2 EX2 EX3)
  (: LEX1 (SCANF EX1))
  (: LEX2 UXLIST#)
  (LOOP
    ((EMPTY LEX2) FALSE)
    (: EX2 (POP LEX2))
    ((AND (NOT (FREE EX1 EX2)) (: EX3 (#OP5V EX1 EX2 LEX1))) EX3))))

% The unknown of the scan LEX1 that alone depends on EX1, or FALSE. %
PUTD (#ONLYDEP (FUNCTION (LEX1 EX1 LEX2)
  (: LEX2 (#DEPON (THIRD LEX1) EX1))
  (AND LEX2 (EMPTY (REST LEX2)) (FIRST LEX2))))
% Does the expression EX1 hold a derivative of the function EX2? %
PUTD (#HASDIFOF (FUNCTION (EX1 EX2 LEX1)
  (: LEX1 (FIRST (SCANF EX1)))
  (LOOP
    ((EMPTY LEX1) FALSE)
    ((= (SECOND (POP LEX1)) EX2) TRUE))))

% OP5 in the variable EX2: a2 f'' + a1 f' + a0 f + R with f the one     %
% unknown that depends on EX2.                                          %
% EX1 is the equation and LEX1 its scan, EX3 is f, EX4 is f'' and EX5   %
% is f', EX6 is a2, EX7 is a1, EX9 is a0 and EX8 is R and then r =      %
% R/a2, EX10 is p = a1/(2 a2) and EX11 is q = a0/a2, EX12 the solution. %
PUTD (#OP5V (FUNCTION (EX1 EX2 LEX1 EX3 EX4 EX5 EX6 EX7 EX8 EX9 EX10 EX11 EX12)
  (: EX3 (#ONLYDEP LEX1 EX2))
  ((NOT EX3) FALSE)
  (: EX4 (LIST (' DIF) EX3 EX2 2))
  ((NOT (MEMBER EX4 (FIRST LEX1))) FALSE)
  (: EX5 (LIST (' DIF) EX3 EX2))
  (: EX6 (#COEF EX1 EX4))
  (: EX7 (#COEF (EVSUB EX1 EX4 0) EX5))
  (: EX8 (EVSUB (EVSUB EX1 EX4 0) EX5 0))
  ((#HASDIFOF EX8 EX3) FALSE)
  (#NOTEDIV EX6)
  (: EX9 (#COEF EX8 EX3))
  (: EX8 (EVSUB EX8 EX3 0))
  % r, p and q %
  (: EX8 (/ EX8 EX6))
  (: EX10 (/ EX7 (* 2 EX6)))
  (: EX11 (/ EX9 EX6))
  ((OR (NOT (FREE EX10 EX2)) (NOT (FREE EX11 EX2)))
    ((EQ OP# -5) FALSE)
    (#OP5EULER EX1 EX2 EX3 EX4 EX5 EX8 EX10 EX11))
  (: EX12 (#OP5CONST EX2 EX3 EX8 EX10 EX11))
  ((NOT EX12) FALSE)
  (: EX12 (UNFAC EX12))
  (COND ((EQ OP# 5) (REPLA# EX12)))
  (LIST EX2 EX1 EX12)))

% The Euler form: with a = 2 p v and b = q v^2 free of v, v = e^t makes %
% the coefficients constant; the solution found in t is taken back.    %
% EX1 is the equation and EX2 is v, EX3 is f, EX4 is f'' and EX5 is f', %
% EX6, EX7 and EX8 are r, p and q, EX9 is a and EX10 is b, EX11 the     %
% equation in t and then the solution taken back, LEX1 the record of    %
% OP5 on it.                                                            %
PUTD (#OP5EULER (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8 EX9 EX10 EX11 LEX1)
  ((NOT EULER) FALSE)
  (: EX9 (EXPD (* 2 EX7 EX2)))
  (: EX10 (EXPD (* EX8 EX2 EX2)))
  ((OR (NOT (FREE EX9 EX2)) (NOT (FREE EX10 EX2))) FALSE)
  (: EX11 (+ EX4 (* (- EX9 1) EX5) (* EX10 EX3)
    (EVSUB (* EX6 EX2 EX2) EX2 (LIST (' ^) (' #E) EX2))))
  (: LEX1 (#OP5AT EX11 EX2))
  ((NOT LEX1) FALSE)
  (: EX11 (LINSOLV (THIRD LEX1) EX3))
  ((NOT EX11) FALSE)
  (: EX11 (UNFAC (- EX3 (EVSUB EX11 EX2 (LIST (' LOG) EX2 (' #E))))))
  (COND ((EQ OP# 5) (REPLA# EX11)))
  (LIST EX2 EX1 EX11)))
% OP5 on the transformed equation, with OP# -5 so that A# stays. EX1 is %
% the transformed equation and EX2 the variable, EX3 keeps OP# and LEX1 %
% is the record.                                                        %
PUTD (#OP5AT (FUNCTION (EX1 EX2 EX3 LEX1)
  (: EX3 OP#)
  (: OP# -5)
  (: LEX1 (#OP5V (EVAL EX1) EX2 (SCANF (EVAL EX1))))
  (: OP# EX3)
  ((AND LEX1 (FREE (THIRD LEX1) (' INT))) LEX1)
  FALSE))

% Constant coefficients: the basis y1, y2 of f'' + 2p f' + q f = 0 and  %
% the particular solution of f'' + 2p f' + q f = -r by variation of     %
% parameters; the result f + y1 Fa + y2 Fb - yp, or FALSE.              %
% EX1 is v and EX2 is f, EX3 is r, EX4 is p and EX5 is q; EX6 is the    %
% root of q - p^2 (divided by #I for real exponents), EX7 is e^(-p v),  %
% EX8 and EX9 are y1 and y2, EX10 their Wronskian and EX11 is yp.       %
PUTD (#OP5CONST (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8 EX9 EX10 EX11)
  (: EX6 (EXPD (- EX5 (* EX4 EX4))))
  (COND ((NOT (EQ EX6 0)) (#NOTEDIV EX6) (: EX6 (^ EX6 (/ 1 2)))))
  (: EX7 (^ (' #E) (- (* EX4 EX1))))
  (COND
    ((EQ EX6 0) (: EX8 (* EX1 EX7)) (: EX9 EX7))
    ((AND (FREE EX6 (' #I)) TRIG5)
      (: EX8 (* (SIN (* EX1 EX6)) EX7))
      (: EX9 (* (COS (* EX1 EX6)) EX7)))
    (TRUE
      (: EX6 (EXPD (/ EX6 (' #I))))
      (: EX8 (^ (' #E) (EXPD (* EX1 (- (- EX4) EX6)))))
      (: EX9 (^ (' #E) (EXPD (* EX1 (- EX6 EX4)))))))
  (: EX10 (FCTR (EXPD (- (* EX8 (DIF EX9 EX1)) (* EX9 (DIF EX8 EX1))))))
  ((EQ EX10 0) FALSE)
  (: EX11 0)
  (COND ((NOT (EQ EX3 0))
    (: EX11 (- (* EX8 (INT (/ (* EX3 EX9) EX10) EX1)) (* EX9 (INT (/ (* EX3 EX8) EX10) EX1))))
    (: EX11 (QINT EX11))))
  ((NOT EX11) FALSE)
  (: EX11 (FCTR (EXPD EX11)))
  (+ EX2 (* EX8 (#NEWFOF EX2 EX1)) (* EX9 (#NEWFOF EX2 EX1)) (- EX11))))
% A new function of the arguments of the unknown EX1 other than EX2. %
PUTD (#NEWFOF (FUNCTION (EX1 EX2) (NEWF# (RMV (#FARGS EX1) EX2))))

% OP6: a linear first-order equation a g' + b g + c in one variable,   %
% g the unknown or one of its derivatives and g' its derivative in v. %
% EX1 is the equation and LEX1 its scan, LEX2 the variables still to   %
% try, EX2 the current one and EX3 its record.                         %
PUTD (OP6 (FUNCTION (EX1 LEX1 LEX2 EX2 EX3)
  (: LEX1 (SCANF EX1))
  (: LEX2 UXLIST#)
  (LOOP
    ((EMPTY LEX2) FALSE)
    (: EX2 (POP LEX2))
    ((AND (NOT (FREE EX1 EX2)) (: EX3 (#OP6V EX1 EX2 LEX1))) EX3))))

% The forms of the function EX1 in the scan LEX1: itself when met      %
% undifferentiated, and its derivative forms.                          %
% LEX2 holds the scan's derivative forms still to check and LEX3 the   %
% forms found.                                                         %
PUTD (#FORMSOF (FUNCTION (LEX1 EX1 LEX2 LEX3)
  (COND ((MEMBER EX1 (SECOND LEX1)) (PUSH EX1 LEX3)))
  (: LEX2 (FIRST LEX1))
  (LOOP
    ((EMPTY LEX2) LEX3)
    (COND ((= (SECOND (FIRST LEX2)) EX1) (PUSH (FIRST LEX2) LEX3)))
    (POP LEX2))))

% OP6 in the variable v (EX2) of the equation EX1 with the scan LEX1:   %
% EX3 is the unknown that alone depends on v and LEX2 its forms, EX4 is %
% g and EX5 is g', EX6, EX8 and EX7 are a, b and c, EX9 the integrating %
% factor and EX10 the solution.                                         %
PUTD (#OP6V (FUNCTION (EX1 EX2 LEX1 EX3 LEX2 EX4 EX5 EX6 EX7 EX8 EX9 EX10)
  (: EX3 (#ONLYDEP LEX1 EX2))
  ((NOT EX3) FALSE)
  (: LEX2 (#FORMSOF LEX1 EX3))
  ((NOT (AND (REST LEX2) (EMPTY (RREST LEX2)))) FALSE)
  (: EX4 (FIRST LEX2))
  (: EX5 (SECOND LEX2))
  (COND ((= (DIF EX5 EX2) EX4) (: EX4 EX5) (: EX5 (FIRST LEX2))))
  ((NOT (= (DIF EX4 EX2) EX5)) FALSE)
  % EX4 is g, EX5 is g'; a, b and c %
  (: EX6 (#COEF EX1 EX5))
  (: EX7 (EVSUB EX1 EX5 0))
  (: EX8 (#COEF EX7 EX4))
  (: EX7 (EVSUB EX7 EX4 0))
  ((EQ EX6 0) FALSE)
  (#NOTEDIV EX6)
  (: EX9 (#MU (/ EX8 EX6) EX2))
  ((NOT EX9) FALSE)
  (: EX10 (QINT (INT (/ (* EX7 EX9) EX6) EX2)))
  ((NOT EX10) FALSE)
  (: EX10 (UNFAC (EVAL (+ EX10 (* EX9 EX4) (NEWF# (RMV (#VARSOF EX1) EX2))))))
  (REPLA# EX10)
  (LIST EX2 EX1 EX10)))

% The integrating factor e^INT(EX1, EX2), simplified; FALSE when the  %
% integral cannot be done.                                             %
% EX3 is the factor as it is simplified (then rebuilt), EX4 is v times %
% its logarithmic derivative and LEX1 the terms of that still to do.   %
PUTD (#MU (FUNCTION (EX1 EX2 EX3 EX4 LEX1)
  (: EX3 (QINT (INT (SQTRG EX1) EX2)))
  ((NOT EX3) FALSE)
  (: EX3 (^ (' #E) EX3))
  (: EX3 (FCTR EX3))
  (: EX3 (#EVLOGB EX3))
  (: EX3 (FCTR EX3))
  (: EX3 (#EVLOG EX3))
  (: EX3 (FCTR EX3))
  (: EX3 (EVAL EX3))
  (: EX4 (EXPD (/ (* EX2 (DIF EX3 EX2)) EX3)))
  ((NOT (FREE EX4 EX2)) EX3)
  (: LEX1 (LISTSUM EX4))
  (: EX3 1)
  (LOOP
    ((EMPTY LEX1) EX3)
    (: EX4 (POP LEX1))
    (: EX3 (* EX3 (COND
      ((NUMBER EX4) (^ EX2 EX4))
      (TRUE (^ (' #E) (* EX4 (LIST (' LOG) EX2 (' #E)))))))))))
PUTD (#EVLOGB (FUNCTION (EX1 LOGEXPD BASEXP EX2)
  (: EX2 (- BASEXP))
  (: LOGEXPD -15)
  (: BASEXP EX2)
  (EVAL EX1)))
PUTD (#EVLOG (FUNCTION (EX1 LOGEXPD)
  (: LOGEXPD -15)
  (EVAL EX1)))

% OP8: the integrability conditions, at most once between two successes %
% of the other operations. #ICSTOP, bound FALSE here, lets the          %
% completion run to its end when STOP# is set meanwhile: the run stops  %
% after the whole step.                                                 %
% First an equation that separates is split: A + B with no variable in  %
% both is A = c and B = -c for a new constant c. Then, once between two %
% successes of the others (XTND# becomes ELIM), a derivative of an      %
% equation that has fewer unknowns joins the system (#ELIM); the next   %
% time the completion runs (XTND# becomes TRUE).                        %
% LEX1 holds the equations still to try, EX2 a separation's record and  %
% EX3 keeps NUMA#.                                                      %
PUTD (OP8 (FUNCTION (EX1 #ICSTOP LEX1 EX2 EX3)
  (: LEX1 (REST A#))
  (: EX3 NUMA#)
  (: NUMA# 1)
  ((LOOP
    ((OR (ATOM LEX1) (#ANSEQ (FIRST LEX1))) FALSE)
    ((: EX2 (#SEPAR (POP LEX1))) EX2)
    (: NUMA# (+ NUMA# 1))))
  (: NUMA# EX3)
  ((EQ XTND# TRUE) FALSE)
  ((AND (NOT XTND#) (: XTND# (' ELIM)) (: EX2 (#ELIM))) EX2)
  ((< (#NDET) 2) FALSE)
  (: XTND# TRUE)
  (DOINTCON)))

% #ELIM: for the first equation E and variable v, in order, such that    %
% dE/dv has fewer unknowns than E and splits by linear independence (OP1 %
% with OP# 0), the parts of the split not yet in the system are put in   %
% front of it; E stays. Its record, or FALSE.                            %
% LEX1 holds the equations still to try and EX1 the current one, LEX2    %
% its variables still to try and EX2 the current one, EX4 the number of  %
% E's unknowns, EX3 dE/dv and LEX3 the record of its split, then the     %
% parts to add.                                                          %
PUTD (#ELIM (FUNCTION (LEX1 EX1 LEX2 EX2 EX3 EX4 LEX3)
  (: LEX1 (REST A#))
  (LOOP
    ((OR (ATOM LEX1) (#ANSEQ (FIRST LEX1))) FALSE)
    (: EX1 (POP LEX1))
    (: LEX2 (AND (SUM EX1) (#VARSOF EX1)))
    (: EX4 (LENGTH (THIRD (SCANF EX1))))
    ((LOOP
      ((ATOM LEX2) FALSE)
      (: EX2 (POP LEX2))
      (: EX3 (UNFAC (DIF EX1 EX2)))
      ((AND (NOT (EQ EX3 0))
          (< (LENGTH (THIRD (SCANF EX3))) EX4)
          (: LEX3 (#OP1AT EX3))
          (: LEX3 (#NEWEQS (REST (THIRD LEX3)))))
        (: A# (ADJOIN (' "{") (APPEND LEX3 (REST A#))))
        TRUE))
      (LIST EX2 EX1 (ADJOIN (' "{") LEX3)))))))
PUTD (#OP1AT (FUNCTION (EX1 OP#) (: OP# 0) (OP1 EX1)))
% The equations of LEX1 that are not 0 and not in A#. %
PUTD (#NEWEQS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (COND ((AND (NOT (EQ (FIRST LEX1) 0)) (NOT (MEMBER (FIRST LEX1) A#))) (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))))

% #SEPAR: the equation EX1 split when its terms fall into two groups %
% with no variable in common; FALSE otherwise. The first group grows  %
% from the first term with a variable; terms without one go with the  %
% second, which must have a variable too. LEX1 holds the terms, LEX2   %
% the variables of the first group as it grows and LEX3 the terms      %
% still to look at, EX2 the first group's sum and EX4 the count of its %
% variables before a pass, EX3 the other group and then c.             %
PUTD (#SEPAR (FUNCTION (EX1 LEX1 LEX2 LEX3 EX2 EX3 EX4)
  ((NOT (SUM EX1)) FALSE)
  (: LEX1 (REST EX1))
  (: LEX3 LEX1)
  (LOOP
    ((OR (ATOM LEX3) LEX2))
    (: LEX2 (#VARSOF (POP LEX3))))
  ((NOT LEX2) FALSE)
  (LOOP
    (: EX4 (LENGTH LEX2))
    (: EX2 0)
    (: LEX3 LEX1)
    (LOOP
      ((ATOM LEX3))
      (COND ((#INTERSECT (#VARSOF (FIRST LEX3)) LEX2) (: EX2 (+ EX2 (FIRST LEX3)))))
      (POP LEX3))
    (: LEX2 (#VARSOF EX2))
    ((EQ EX4 (LENGTH LEX2))))
  (: EX3 (- EX1 EX2))
  ((NOT (#VARSOF EX3)) FALSE)
  (: EX4 (NEWF# FALSE))
  (: EX2 (LIST (UNFAC (- EX2 EX4)) (UNFAC (+ EX3 EX4))))
  (#SPLITINTO EX2)
  (LIST LEX2 EX1 (ADJOIN (' "{") EX2))))

% LDV: the leading derivative of equation EX1, or the row of those of all %
% determining equations.                                                  %
PUTD (LDV (FUNCTION (EX1 LEX1 LEX2)
  ((INTEGER EX1)
    (: EX1 (NTHNODE EX1 A#))
    ((OR (ATOM EX1) (#ANSEQ EX1)) FALSE)
    (#LEADDIF EX1))
  (: LEX1 (REST A#))
  (LOOP
    ((OR (ATOM LEX1) (#ANSEQ (FIRST LEX1))) (ADJOIN (' "[") (REVERSE LEX2)))
    (PUSH (#LEADDIF (POP LEX1)) LEX2))))
PUTD (#LEADDIF (FUNCTION (EX1 LEX1)
  (: LEX1 (#HIGHEST EX1))
  (AND LEX1 (FR2A LEX1))))

STOPLOAD FALSE
