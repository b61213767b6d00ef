% Group classification. A system whose equations hold parameters (names  %
% other than the variables, U and names with #) is solved for generic    %
% parameters, while the solver notes every factor free of the variables  %
% that it divides out and every split whose parts hold a parameter       %
% (#NOTEFAC, #NOTESPLIT). Each note gives special values: a factor's     %
% roots, and the values at which two parts of a split become dependent.  %
% Each special value is a system of its own, classified again for the    %
% parameters left, so that values where two factors vanish together are  %
% found as well. A case whose algebra is no larger than that of a more   %
% general case is a false alarm and is dropped.                          %
% The classification is a column of cases                              %
%   [condition, n, family, {generators}, {unsolved}]:                   %
% the condition GENERIC, an equation P == value, or a list of them      %
% [P == a, Q == b]; n the number of generators free of arbitrary        %
% functions; family TRUE when an infinite family remains (a generator   %
% with an arbitrary function), UNSOLVED when equations are left that    %
% bind constants, or for an ordinary differential equation (whose      %
% algebra is finite) any equations or functions: then n is a lower      %
% bound, the generator with arbitrary functions holds the rest, and    %
% the case is always shown; FALSE otherwise. The                        %
% generators are made as DOVEC makes them; {unsolved} holds the         %
% determining equations left.                                           %
% Load through DRIVER after the symmetry application: each line is one   %
% pair "definer argument". The last line, STOPLOAD FALSE, tells a file   %
% loader where to stop.                                                  %

EVAL ((: CLASS# FALSE))
% At most this many systems are solved in one classification. %
EVAL ((: CLASSMAX# 40))

% DOCLASS (name, ext): the classification of the system of DE#, DV#,     %
% NIND#, NDEP#, printed, kept in CLASS# and returned; with a file name    %
% it is appended to that file as the statement CLASS#: {...}$ followed   %
% by RDS()$, as RESULTS writes, so that RDS (name, ext) reads it back.   %
% The run state is left as the generic case's run: A# solved, SAVEA#.KAI %
% its stored equations, DE# and DV# as they were.                        %
PUTD (DOCLASS (FUNCTION (EX1 EX2)
  (#CLASS EX1 EX2 DE# DV#)))

% The parameters of the system, the cases run so far (each a list of    %
% substitutions, n, family, generators, notes, equations left), and the %
% generic run's state                                                    %
% are bound here; DE# and DV# are bound to their values, so that any end %
% of the classification gives them back. SHOW# and the progress lines   %
% are off. EX1 and EX2 are the file, LEX1 the queue of substitutions     %
% still to run, LEX2 a case's answer, EX3 its substitutions, LEX3 the    %
% generic state (A#, NF#, SUBLIST1#, SAVEA#.KAI, notes), EX4 the        %
% conditions of a case and EX5 a new list of substitutions.             %
PUTD (#CLASS (FUNCTION (EX1 EX2 DE# DV# SHOW# DOSOLV #CLDE #CLDV #CLPARS #CLCASES
    LEX1 LEX2 EX3 LEX3 EX4 EX5 EX6)
  (: #CLDE DE#)
  (: #CLDV DV#)
  ((NOT (COLUMN# DE#)) (' "DE# must be a column {e1, e2, ...}"))
  (: #CLPARS (#CLNAMES (REST DE#) FALSE))
  ((NOT #CLPARS) (' "DE# holds no parameter: DOKAI and DOSOLV find its algebra"))
  (: LEX1 (LIST FALSE))
  (: EX6 0)
  (LOOP
    ((ATOM LEX1))
    ((NOT (< EX6 CLASSMAX#))
      (PRINT (' "More cases than CLASSMAX#: "))
      (PRINT (LENGTH LEX1))
      (PRINT (' " not run"))
      (NEWLINE))
    (: EX6 (+ EX6 1))
    (: EX3 (POP LEX1))
    (NEWLINE)
    (PRINT (' "Case "))
    (PRTMATH (#CLCOND EX3))
    (NEWLINE)
    (: LEX2 (#CLTRY EX3))
    (COND
      ((NAME LEX2) (PRINT LEX2) (NEWLINE))
      (TRUE
        (COND ((NOT EX3)
          (: LEX3 (LIST A# NF# SUBLIST1# (RDISK (' SAVEA#) (' KAI)) (FOURTH# LEX2)))))
        (: #CLCASES (APPEND #CLCASES (LIST (ADJOIN EX3 LEX2))))
        (: EX4 (#CLCONDS (FOURTH# LEX2) EX3))
        (COND ((EQ (SECOND LEX2) (' UNSOLVED))
          (PRINT (' "Left UNSOLVED: the count of this case is a lower bound"))
          (NEWLINE)))
        (LOOP
          ((ATOM EX4))
          (: EX5 (#CLCOMPOSE EX3 (POP EX4)))
          (COND ((NOT (#CLSEEN EX5 LEX1))
            (: LEX1 (APPEND LEX1 (LIST EX5)))))))))
  % the generic run's state again %
  (COND (LEX3
    (: A# (FIRST LEX3))
    (: NF# (SECOND LEX3))
    (: SUBLIST1# (THIRD LEX3))
    (WDISK (FOURTH# LEX3) (' SAVEA#) (' KAI))
    (: EX4 (FOURTH# (REST LEX3)))
    (LOOP
      ((ATOM EX4))
      (#NOTE (POP EX4)))))
  (: XTND# FALSE)
  (: CLASS# (#CLKEEP #CLCASES))
  (#CLPRINT CLASS#)
  (((AND EX1 (NAME EX1)) (#CLWRITE EX1 EX2)))
  CLASS#))

% The names of the list of expressions LEX2 that are parameters, added  %
% to LEX1 in the order met: no variable X1 ... X9, no name with #, not   %
% under U. %
PUTD (#CLNAMES (FUNCTION (LEX2 LEX1)
  (LOOP
    ((ATOM LEX2) LEX1)
    (: LEX1 (#CLNAME1 (POP LEX2) LEX1)))))
PUTD (#CLNAME1 (FUNCTION (EX1 LEX1 EX2)
  ((NAME EX1)
    ((OR (MEMBER EX1 XXLIST#) (MEMBER EX1 LEX1) (MEMBER EX1 (' (TRUE FALSE)))) LEX1)
    (: EX2 (EXPLODE EX1))
    ((OR (EQ (FIRST EX2) SHARP#) (EQ (FIRST (REVERSE EX2)) SHARP#)) LEX1)
    (APPEND LEX1 (LIST EX1)))
  ((ATOM EX1) LEX1)
  ((EQ (FIRST EX1) (' U)) LEX1)
  (#CLNAMES (REST EX1) LEX1)))

% The condition of a list of substitutions: GENERIC, one equation, or  %
% the list of them. %
PUTD (#CLCOND (FUNCTION (LEX1)
  ((NOT LEX1) (' GENERIC))
  ((ATOM (REST LEX1)) (FIRST LEX1))
  (ADJOIN (' "[") LEX1)))

% The expression EX1 with the substitutions LEX1 (P == value) made. %
PUTD (#CLSUB (FUNCTION (EX1 LEX1)
  (LOOP
    ((ATOM LEX1) (EVAL EX1))
    (: EX1 (SUB EX1 (SECOND (FIRST LEX1)) (THIRD (POP LEX1)))))))
% A column with the substitutions made in each element. %
PUTD (#CLSUBCOL (FUNCTION (LEX1 LEX2 LEX3)
  (: LEX1 (REST LEX1))
  (LOOP
    ((ATOM LEX1) (ADJOIN (' {) (REVERSE LEX3)))
    (PUSH (#CLSUB (POP LEX1) LEX2) LEX3))))

% A case run with a division by zero caught: that case is left out. %
PUTD (#CLTRY (FUNCTION (LEX1 ZEROBREAK EX1)
  (: ZEROBREAK FALSE)
  (: EX1 (' "a division by zero: left out"))
  (CATCH (' ZEROBREAK) (: EX1 (#CLRUN LEX1)))
  EX1))

% One case: the system with the substitutions LEX1 formed by DOKAI and  %
% solved by DOSOLV; (n, family, generators, notes, unsolved equations), %
% or a message when                                                      %
% the substituted system is refused. ASSUMED# is bound so that the     %
% notes of the run are its own. EX1 is DOKAI's message, LEX2 the        %
% generators, EX2 counts those free of arbitrary functions and LEX3 is  %
% FALSE or TRUE for a family.                                           %
PUTD (#CLRUN (FUNCTION (LEX1 ASSUMED# EX1 LEX2 EX2 LEX3 LEX4)
  (: DE# (#CLSUBCOL #CLDE LEX1))
  (: DV# #CLDV)
  ((: EX1 (CHECKSYS#))
    (#CLSAY EX1)
    (' "not a system for DV#: left out"))
  (DOKAI)
  (DOSOLV)
  (: LEX2 (#CLVECS))
  (: EX2 0)
  (: LEX4 LEX2)
  (LOOP
    ((ATOM LEX4))
    (COND
      ((FREE (FIRST LEX4) (' F#)) (: EX2 (+ EX2 1)))
      (TRUE (: LEX3 TRUE)))
    (POP LEX4))
  (: LEX4 (#DETEQS))
  (COND ((OR (AND LEX4 (#CLCONST LEX4)) (AND LEX3 (EQ NIND# 1))) (: LEX3 (' UNSOLVED))))
  (: LEX4 FALSE)
  (LOOP
    ((ATOM ASSUMED#))
    (PUSH (SECOND (POP ASSUMED#)) LEX4))
  (LIST EX2 LEX3 (ADJOIN (' {) LEX2) LEX4 (ADJOIN (' {) (#DETEQS)))))

% A message of CHECKSYS#, printed. %
PUTD (#CLSAY (FUNCTION (LEX1)
  (LOOP
    ((ATOM LEX1))
    (COND
      ((NAME (FIRST LEX1)) (PRINT (FIRST LEX1)))
      ((PRTMATH (FIRST LEX1))))
    (POP LEX1))
  (NEWLINE)))

% Whether an equation of LEX1 holds an arbitrary constant F#(n). %
PUTD (#CLCONST (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) FALSE)
    (: LEX2 (THIRD (SCANF (POP LEX1))))
    ((LOOP
      ((ATOM LEX2) FALSE)
      ((ATOM (RREST (POP LEX2))) TRUE))
      TRUE))))

% The generators of the solved A#, made as DOVEC makes them, silently:  %
% the part bound by the unsolved equations first, then one for each     %
% further constant or function. LEX1 holds the unsolved equations, LEX2 %
% their unknown functions and LEX3 those still to go through, EX2 the  %
% generator of all answers, EX3 its part free of LEX2, EX4 the rest    %
% (then a split of EX3), LEX5 the generators, last first.              %
PUTD (#CLVECS (FUNCTION (LEX1 LEX2 EX2 EX3 EX4 LEX3 LEX5)
  (FLAGSET)
  (: LEX1 (#DETEQS))
  (LOOP
    ((ATOM LEX1))
    (: LEX3 (THIRD (SCANF (POP LEX1))))
    (LOOP
      ((ATOM LEX3))
      (COND ((NOT (MEMBER (FIRST LEX3) LEX2)) (PUSH (FIRST LEX3) LEX2)))
      (POP LEX3)))
  (: EX2 (#GENERATOR (#ANSTAIL (REST A#))))
  ((EQ EX2 0) FALSE)
  (: EX3 EX2)
  (: LEX3 LEX2)
  (LOOP
    ((ATOM LEX3))
    (: EX3 (SUB EX3 (POP LEX3) 0)))
  (: EX3 (EXPAND EX3))
  (: EX4 (EXPAND (- EX2 EX3)))
  (COND ((NOT (EQ EX4 0)) (PUSH EX4 LEX5)))
  (: LEX3 (AND (NOT (EQ EX3 0)) (THIRD (SCANF EX3))))
  (LOOP
    ((ATOM LEX3) (REVERSE LEX5))
    (: EX4 (#SPLITBY (LISTSUM EX3) (POP LEX3)))
    (: EX3 (SECOND EX4))
    (COND ((NOT (EQ (FIRST EX4) 0)) (PUSH (FIRST EX4) LEX5))))))

% The special values that the notes LEX1 of a run give, as equations    %
% P == value, each parameter solved for in the order of #CLPARS. A      %
% NONZERO factor gives its roots; an INDEPENDENT split in v gives, for   %
% each two parts, the roots of the factors free of the variables of the %
% v-derivative of their quotient. LEX2 is the case's substitutions,     %
% LEX3 the conditions found, EX1 the note, LEX4 and LEX5 walk the parts. %
PUTD (#CLCONDS (FUNCTION (LEX1 LEX2 LEX3 EX1 LEX4 LEX5)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX3))
    (: EX1 (POP LEX1))
    (COND
      ((EQ (FIRST EX1) (' NONZERO))
        (: LEX3 (#CLROOTS (SECOND EX1) LEX3)))
      ((EQ (FIRST EX1) (' INDEPENDENT))
        (: LEX4 (RREST EX1))
        (LOOP
          ((ATOM LEX4))
          (: LEX5 (REST LEX4))
          (LOOP
            ((ATOM LEX5))
            (: LEX3 (#CLROOTS (DIF (/ (FIRST LEX4) (POP LEX5)) (SECOND EX1)) LEX3)))
          (POP LEX4)))))))

% The roots of the factors of EX1 that hold a parameter and no variable %
% (#PARAM), added to LEX1 unless there: each factor is solved for the   %
% first parameter it holds; complex roots and roots that still hold     %
% that parameter are left out. LEX2 walks the factors, EX2 the current   %
% one, then its parameter, LEX3 the roots.                              %
PUTD (#CLROOTS (FUNCTION (EX1 LEX1 LEX2 EX2 LEX3)
  (: EX1 (FCTR EX1))
  (: LEX2 (APPEND (LISTPROD (NUM EX1)) (LISTPROD (DEN EX1))))
  (LOOP
    ((ATOM LEX2) LEX1)
    (: EX2 (BASE (POP LEX2)))
    (COND ((EQ (#PARAM EX2) TRUE)
      (: LEX3 (#CLSOLVE EX2 #CLPARS))
      (LOOP
        ((ATOM LEX3))
        (COND ((NOT (MEMBER (FIRST LEX3) LEX1)) (PUSH (FIRST LEX3) LEX1)))
        (POP LEX3)))))))
PUTD (#CLSOLVE (FUNCTION (EX1 LEX1 EX2 LEX2 LEX3)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((NOT (FREE EX1 (FIRST LEX1))))
    (POP LEX1))
  ((ATOM LEX1) FALSE)
  (: EX2 (FIRST LEX1))
  (: LEX2 (SOLVE EX1 EX2))
  ((NOT (COLUMN# LEX2)) FALSE)
  (: LEX2 (REST LEX2))
  (LOOP
    ((ATOM LEX2) (REVERSE LEX3))
    (COND ((AND (EQUATION (FIRST LEX2)) (EQ (SECOND (FIRST LEX2)) EX2)
        (FREE (THIRD (FIRST LEX2)) EX2) (FREE (THIRD (FIRST LEX2)) (' #I)))
      (PUSH (FIRST LEX2) LEX3)))
    (POP LEX2))))

% The substitutions LEX1 of a case with the condition EX1 found in it:  %
% its value put into theirs, then EX1 itself. LEX2 the new list.        %
PUTD (#CLCOMPOSE (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE (ADJOIN EX1 LEX2)))
    (PUSH (LIST (' ==) (SECOND (FIRST LEX1)) (#CLSUB (THIRD (POP LEX1)) (LIST EX1))) LEX2))))

% Whether every condition of LEX1 holds where those of LEX2 do. %
PUTD (#CLHOLDS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) TRUE)
    ((NOT (EQ (#CLSUB (- (SECOND (FIRST LEX1)) (THIRD (FIRST LEX1))) LEX2) 0)) FALSE)
    (POP LEX1))))
% Whether the substitutions LEX1 are those of a case run or queued. %
PUTD (#CLSEEN (FUNCTION (LEX1 LEX2 LEX3)
  (: LEX3 #CLCASES)
  (LOOP
    ((ATOM LEX3))
    ((#CLSAME LEX1 (FIRST (POP LEX3))) TRUE))
  ((NOT (ATOM LEX3)) TRUE)
  (LOOP
    ((ATOM LEX2) FALSE)
    ((#CLSAME LEX1 (POP LEX2)) TRUE))))
PUTD (#CLSAME (FUNCTION (LEX1 LEX2)
  (AND (EQ (LENGTH LEX1) (LENGTH LEX2)) (#CLHOLDS LEX1 LEX2) (#CLHOLDS LEX2 LEX1))))

% The cases kept: those whose algebra is larger than that of every more %
% general case, and those left UNSOLVED, as entries [condition, n, family, {generators}]. LEX1   %
% walks the cases, LEX2 the others, EX1 the current case, LEX3 the      %
% entries, last first.                                                  %
PUTD (#CLKEEP (FUNCTION (LEX1 LEX2 EX1 LEX3)
  (LOOP
    ((ATOM LEX1) (ADJOIN (' {) (REVERSE LEX3)))
    (: EX1 (POP LEX1))
    (: LEX2 #CLCASES)
    (COND ((LOOP
        ((EQ (THIRD EX1) (' UNSOLVED)) TRUE)
        ((ATOM LEX2) TRUE)
        ((AND (NOT (EQ (FIRST LEX2) EX1))
            (#CLHOLDS (FFIRST LEX2) (FIRST EX1))
            (NOT (< (SECOND (FIRST LEX2)) (SECOND EX1)))
            (OR (EQ (THIRD (FIRST LEX2)) TRUE) (NOT (EQ (THIRD EX1) TRUE))))
          FALSE)
        (POP LEX2))
      (PUSH (LIST (' "[") (#CLCOND (FIRST EX1)) (SECOND EX1) (THIRD EX1) (FOURTH# EX1)
        (FIRST (RREST (RRREST EX1)))) LEX3))))))

% The classification printed: one line [condition, n, family] a case, %
% then its generators. LEX1 walks the cases, EX1 the current one, LEX2 %
% its generators and EX2 their number.                                 %
PUTD (#CLPRINT (FUNCTION (LEX1 EX1 LEX2 EX2)
  (NEWLINE)
  (PRINT (' "Classification"))
  (NEWLINE)
  (: LEX1 (REST LEX1))
  (LOOP
    ((ATOM LEX1))
    (: EX1 (REST (POP LEX1)))
    (PRTMATH (LIST (' "[") (FIRST EX1) (SECOND EX1) (THIRD EX1)))
    (NEWLINE)
    (: LEX2 (REST (FOURTH# EX1)))
    (: EX2 1)
    (LOOP
      ((ATOM LEX2))
      (SPACES 2)
      (PRTMATH (LIST (' ==) (LIST (' VEC#) EX2) (POP LEX2)))
      (NEWLINE)
      (: EX2 (+ EX2 1))))))

% CLASS# appended to the file EX1.EX2 as RESULTS appends its records.  %
PUTD (#CLWRITE (FUNCTION (EX1 EX2 ECHO)
  (: ECHO TRUE)
  ((NOT (#WRS EX1 EX2 FALSE (' RECORD))) FALSE)
  (#RESULT1 (' "CLASS#: ") CLASS#)
  (NEWLINE)
  (NEWLINE)
  (PRINT (' "RDS()$"))
  (NEWLINE)
  (#WRS FALSE TRUE)
  TRUE))

PUT (HELP DOCLASS ("DOCLASS(NAME, EXT)" "group classification by the parameters of DE#"
  "Prints and returns CLASS#, a column of [condition, n, family, {VEC#s},"
  "{unsolved}]: GENERIC first, then each special value whose algebra is"
  "larger; NAME.EXT, when given, gets CLASS# appended as RESULTS does."
  "e.g. DE#: {U(1,1,1) - U(1)^N}$ DOCLASS()$ LENGTH(CLASS#) - 1;" "gives 4"))
STOPLOAD FALSE
