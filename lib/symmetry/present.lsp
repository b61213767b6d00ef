% Checking and presenting a solution: DOCHECK puts the answers back into  %
% the determining equations as DOKAI first formed them (SAVEA#.KAI) and  %
% solves what is left; DOVEC turns the answers into the generators V#,   %
% DONZC computes their non-zero commutators NZC#, RESULTS appends A#, V# %
% and NZC# to a file as statements that reload; SHOW, SHOWA, SHOWF,      %
% SHOWANS, LOOKA# and INSERT page through and edit A#.                   %
% A generator is a sum of coefficient times D#(v) over U1 ... Uq,         %
% X1 ... Xp; D#, VEC# and NZCOM have no definition.                       %
% Load through DRIVER after the solver: each line is one pair "definer   %
% argument". The last line, STOPLOAD FALSE, tells a file loader where to %
% stop.                                                                  %

% The answer equations of a system (with or without its marker). %
PUTD (#ANSTAIL (FUNCTION (LEX1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((#ANSEQ (FIRST LEX1)) LEX1)
    (POP LEX1))))
% The determining equations of A#, before the first answer equation. %
PUTD (#DETEQS (FUNCTION (LEX1 LEX2)
  (: LEX1 (REST A#))
  (LOOP
    ((OR (ATOM LEX1) (#ANSEQ (FIRST LEX1))) (REVERSE LEX2))
    (PUSH (POP LEX1) LEX2))))
% The stored answer equation of the same name as EX1, or FALSE. %
PUTD (#SAMEANS (FUNCTION (EX1 LEX1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((AND (#ANSEQ (FIRST LEX1)) (EQ (SECOND (FIRST LEX1)) (SECOND EX1))) (FIRST LEX1))
    (POP LEX1))))

% DOCHECK: the stored determining equations with the current answers put %
% in. The residual is normalized and sorted; with a flag it is returned, %
% otherwise solved: when that gives back the system the check started    %
% from, the solution is complete. A round that gives another system is   %
% followed by another round while the system shrinks (fewer equations,   %
% or as many with fewer terms); two rounds in a row that do not shrink   %
% it end the check with what to try. A complete solution found under an  %
% assumption of this run that nothing verified (a polynomial ansatz) is  %
% reported with it, not as OK.                                           %
% EX1 is the flag, EX2 the outcome of a round, EX3 the figure before it  %
% and EX4 the rounds in a row that did not shrink the system.            %
PUTD (DOCHECK (FUNCTION (EX1 EX2 EX3 EX4)
  ((IDENTITY EX1) (#CHECK1 TRUE))
  (: EX4 0)
  (LOOP
    (: EX3 (SA#))
    (: EX2 (#CHECK1))
    ((EQ EX2 TRUE) (#CHECKOK))
    ((IDENTITY EX2) EX2)
    (: EX4 (COND ((#SMALLER (SA#) EX3) 0) (TRUE (+ EX4 1))))
    ((> EX4 1) (' "DOCHECK stalls: try BIGPOLY (3), or DOPOLYALL (2, FALSE) and DOCHECK")))))
% Is the figure LEX1 (equations, terms) below LEX2? %
PUTD (#SMALLER (FUNCTION (LEX1 LEX2)
  ((< (FIRST LEX1) (FIRST LEX2)) TRUE)
  (AND (EQ (FIRST LEX1) (FIRST LEX2)) (< (SECOND LEX1) (SECOND LEX2)))))
% The outcome of a complete solution: OK; or the number of equations    %
% left that hold an arbitrary constant or a function that lacks one of  %
% the equation's variables (such an equation may bind constants, so the %
% generators would be wrong); or the unverified assumptions of this run %
% (those noted with the current SUBLIST1#), one a line.                 %
% LEX1 holds the notes (first the equations) still to look at, EX1 is   %
% TRUE once one is shown and then counts the equations, LEX2 holds the   %
% unknowns of an equation still to look at.                              %
PUTD (#CHECKOK (FUNCTION (LEX1 EX1 LEX2)
  (: LEX1 (#DETEQS))
  (: EX1 0)
  (LOOP
    ((ATOM LEX1))
    (: LEX2 (THIRD (SCANF (FIRST LEX1))))
    (COND ((LOOP
      ((ATOM LEX2) FALSE)
      ((NOT (AND (#FARGS (FIRST LEX2)) (#ALLIN (#VARSOF (FIRST LEX1)) (#FARGS (FIRST LEX2))))) TRUE)
      (POP LEX2))
      (: EX1 (+ EX1 1))))
    (POP LEX1))
  ((POSITIVE EX1)
    (PRINT EX1)
    (PRINT (' " equations left may bind constants"))
    (NEWLINE)
    (' "Check incomplete: try DOSOLV with NOP# 8, or BIGPOLY (3)"))
  (: EX1 FALSE)
  (: LEX1 ASSUMED#)
  (LOOP
    ((ATOM LEX1))
    (COND ((EQ (FFIRST LEX1) SUBLIST1#)
      (PRINT (' "Not verified: "))
      (PRTMATH (SECOND (FIRST LEX1)))
      (NEWLINE)
      (: EX1 (OR (MEMBER (FFIRST (RFIRST LEX1)) (' (DOPOLY DOPOLYALL BIGPOLY))) EX1 TRUE))))
    (POP LEX1))
  % a polynomial ansatz may be widened; a parameter's special values %
  % are cases of their own (DOCLASS)                                 %
  ((EQ EX1 TRUE) (' "Check OK only under the assumption above"))
  ((IDENTITY EX1) (' "Check OK only under the assumption above: try a higher degree"))
  (' "Check OK, proceed to DOVEC")))
% One round of the check: the residual with a flag; otherwise TRUE when %
% solving the residual gives back the system, FALSE when not, and a     %
% message when the stored system cannot be read, or when this session   %
% has no system (its DOKAI refused: the stored one is another's).       %
PUTD (#CHECK1 (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4 EX2 EX3 EX4)
  (FLAGSET)
  ((NOT (COLUMN# A#)) (' "No system in A#: DOKAI first"))
  (: LEX1 A#)
  (: LEX2 (RDISK (' SAVEA#) (' KAI)))
  ((NOT (COLUMN# LEX2)) (' "SAVEA#.KAI cannot be read, A# unchanged"))
  (: B# LEX1)
  (: LEX3 (#ANSTAIL (REST LEX1)))
  (: EX2 1)
  (LOOP
    ((ATOM LEX3))
    (: EX4 (POP LEX3))
    (: EX3 (#SAMEANS EX4 (REST LEX2)))
    (COND ((AND EX3 (NOT (NUMBER (THIRD EX3))))
      (PUSH (LIST (THIRD EX3) (LIST (' #DOCHECK) EX2) (THIRD EX4)) LEX4)
      (: EX2 (+ EX2 1)))))
  (: LEX3 FALSE)
  (: LEX2 (REST LEX2))
  (LOOP
    ((ATOM LEX2))
    (: EX3 (#PUTANS (POP LEX2) LEX4))
    (COND ((NOT (EQ EX3 0)) (PUSH EX3 LEX3))))
  (: A# (ADJOIN (' {) (REVERSE LEX3)))
  (EVSA# (' F#) (' F#))
  (: B# LEX1)
  (DOSORT)
  ((IDENTITY EX1) A#)
  (: XTND# FALSE)
  (DOSOLV)
  (= A# LEX1)))
% One stored element with the pairs (t, placeholder, s) of LEX1 put in:  %
% every t becomes its placeholder, then every placeholder its s.         %
PUTD (#PUTANS (FUNCTION (EX1 LEX1 LEX2)
  (: LEX2 LEX1)
  (LOOP
    ((ATOM LEX2))
    (: EX1 (SUB EX1 (FFIRST LEX2) (SECOND (FIRST LEX2))))
    (POP LEX2))
  (LOOP
    ((ATOM LEX1))
    (: EX1 (SUB EX1 (SECOND (FIRST LEX1)) (THIRD (FIRST LEX1))))
    (POP LEX1))
  (EVAL EX1)))

% The variable an answer equation is for: UUU#i gives Ui, XXX#j gives Xj. %
PUTD (#ANSVAR (FUNCTION (EX1 LEX1)
  (: LEX1 (EXPLODE (SECOND EX1)))
  ((NOT (AND (EQ (FOURTH# LEX1) SHARP#) (REST (RRREST LEX1)))) FALSE)
  (COMPRESS (ADJOIN (FIRST LEX1) (REST (RRREST LEX1))))))
PUTD (FOURTH# (FUNCTION (LEX1) (FIRST (RRREST LEX1))))

% DOVEC: the unsolved equations are listed; the answers become the      %
% generator g, the sum of each right side times D# of its variable. The %
% part of g with the unknowns of the unsolved equations is the first     %
% generator (not with a flag); then the terms of each further arbitrary  %
% constant or function, in the order of the scan, form one generator     %
% each, a constant set to 1.                                             %
% EX1 is the flag, LEX1 the unsolved equations still to list and EX2 the %
% current one (then g), LEX2 their unknown functions and LEX3 those      %
% still to go through, EX3 the part of g without the unknowns of LEX2,   %
% EX4 the rest of g (then a split of EX3), EX5 the next generator's      %
% number and LEX5 the generators, both reached by #NEWVEC through        %
% dynamic binding.                                                       %
PUTD (DOVEC (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4 EX5 LEX3 LEX5)
  (FLAGSET)
  (: @ FALSE)
  (: V# FALSE)
  (: NZC# FALSE)
  (: ALG# FALSE)
  (NEWLINE)
  (: LEX1 (#DETEQS))
  (LOOP
    ((ATOM LEX1))
    (: EX2 (POP LEX1))
    (PRINT (' "Unsolved Equation"))
    (NEWLINE)
    (PRTMATH (LIST (' ==) EX2 0))
    (NEWLINE)
    (: LEX3 (THIRD (SCANF EX2)))
    (LOOP
      ((ATOM LEX3))
      (COND ((NOT (MEMBER (FIRST LEX3) LEX2)) (PUSH (FIRST LEX3) LEX2)))
      (POP LEX3)))
  (NEWLINE)
  (: EX2 (#GENERATOR (#ANSTAIL (REST A#))))
  ((EQ EX2 0) (' " "))
  (: EX3 EX2)
  (: LEX3 LEX2)
  (LOOP
    ((ATOM LEX3))
    (: EX3 (SUB EX3 (POP LEX3) 0)))
  (: EX3 (EXPAND EX3))
  (: EX4 (EXPAND (- EX2 EX3)))
  (PRINT (' "Vectors"))
  (NEWLINE)
  (: EX5 1)
  (COND ((AND (NOT EX1) (NOT (EQ EX4 0)))
    (#NEWVEC EX4)))
  ((EQ EX3 0) (#VECDONE))
  (: LEX3 (THIRD (SCANF EX3)))
  (LOOP
    ((ATOM LEX3))
    (: EX4 (#SPLITBY (LISTSUM EX3) (POP LEX3)))
    (: EX3 (SECOND EX4))
    (COND ((NOT (EQ (FIRST EX4) 0)) (#NEWVEC (FIRST EX4)))))
  (#VECDONE)))
% The sum of the right sides times D# of their variables. %
PUTD (#GENERATOR (FUNCTION (LEX1 EX1 EX2)
  (: EX1 0)
  (LOOP
    ((ATOM LEX1) EX1)
    (: EX2 (POP LEX1))
    (COND ((AND (#ANSEQ EX2) (#ANSVAR EX2))
      (: EX1 (+ EX1 (EXPAND (* (THIRD EX2) (LIST (' D#) (#ANSVAR EX2)))))))))))
% The terms LEX1 split by the unknown EX1: (the generator made of those  %
% with it, the sum of the others). A constant F#(n) is set to 1.        %
% LEX2 and LEX3 collect the terms with EX1 and those without it.         %
PUTD (#SPLITBY (FUNCTION (LEX1 EX1 LEX2 LEX3)
  (LOOP
    ((ATOM LEX1))
    (COND
      ((FREE (FIRST LEX1) EX1) (PUSH (FIRST LEX1) LEX3))
      (TRUE (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))
  (: LEX2 (EVAL (MKSUM (REVERSE LEX2))))
  (COND ((EMPTY (RREST EX1)) (: LEX2 (EVSUB LEX2 EX1 1))))
  (LIST (SQTRG LEX2) (EVAL (MKSUM (REVERSE LEX3))))))
% The next generator, numbered by EX5 of DOVEC, joins DOVEC's LEX5 and %
% is shown. %
PUTD (#NEWVEC (FUNCTION (EX1)
  (PRTMATH (LIST (' ==) (LIST (' VEC#) EX5) EX1))
  (NEWLINE)
  (PUSH EX1 LEX5)
  (: EX5 (+ EX5 1))))
PUTD (#VECDONE (FUNCTION ()
  (: V# (ADJOIN (' {) (REVERSE LEX5)))
  (' " ")))

% DONZC: the commutator of every pair of generators i < j; those that  %
% are not 0 are recorded as NZCOM(i, j) == c, c written as a multiple  %
% of a generator when it is one. NZC# holds the records made so far    %
% and NZCAT# the pair being worked on (FALSE at the end), so that when  %
% memory runs out the table stands as far as it got.                    %
% LEX1 holds the generators from i on and EX1 is i, LEX2 those after it %
% and EX2 is j, EX3 the commutator and then its record, LEX4 the        %
% records, last first; LEX3 is not used.                                %
PUTD (DONZC (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 EX3 LEX4)
  (FLAGSET)
  (PRINT (' "Non Zero Commutators"))
  (NEWLINE)
  (: NZC# FALSE)
  (: ALG# FALSE)
  (: LEX1 (COND ((COLUMN# V#) (REST V#))))
  (: EX1 1)
  (LOOP
    ((ATOM LEX1))
    (: LEX2 (REST LEX1))
    (: EX2 (+ EX1 1))
    (LOOP
      ((ATOM LEX2))
      (: NZCAT# (LIST EX1 EX2))
      (: EX3 (BRAK (FIRST LEX1) (POP LEX2)))
      (COND ((NOT (EQ EX3 0))
        (: EX3 (LIST (' ==) (LIST (' NZCOM) EX1 EX2) (QMULT EX3)))
        (PRTMATH EX3)
        (NEWLINE)
        (PUSH EX3 LEX4)
        (: NZC# (ADJOIN (' {) (REVERSE LEX4)))))
      (: EX2 (+ EX2 1)))
    (POP LEX1)
    (: EX1 (+ EX1 1)))
  (: NZC# (ADJOIN (' {) (REVERSE LEX4)))
  (: NZCAT# FALSE)
  (' " ")))

% After memory ran out in DONZC, the pair it was working on, said once. %
EVAL ((: #NZCSAID FALSE))
PUTD (#RESTART (FUNCTION ()
  ((OR (NOT NZCAT#) (EQ NZCAT# #NZCSAID)) FALSE)
  (: #NZCSAID NZCAT#)
  (PRINT (' "DONZC stopped at "))
  (PRTMATH (ADJOIN (' NZCOM) NZCAT#))
  (PRINT (' ": NZC# holds the commutators before it"))
  (NEWLINE)))

% BRAK: the commutator of two generators, term by term, expanded; each  %
% term factored and the terms added again.                              %
% EX1 and EX2 are the generators, LEX1 and LEX2 the terms of each still %
% to pair (LEX1 later the terms of the result), LEX3 the products and   %
% then the factored terms, EX3 the expanded sum.                        %
PUTD (BRAK (FUNCTION (EX1 EX2 LEX1 LEX2 LEX3 EX3)
  (: LEX1 (LISTSUM (EVAL EX1)))
  (LOOP
    ((ATOM LEX1))
    (: LEX2 (LISTSUM (EVAL EX2)))
    (LOOP
      ((ATOM LEX2))
      (PUSH (DD# (FIRST LEX1) (POP LEX2)) LEX3))
    (POP LEX1))
  (: EX3 (EVAL (EXPAND (MKSUM LEX3))))
  (: LEX1 (LISTSUM EX3))
  (: LEX3 FALSE)
  (LOOP
    ((ATOM LEX1))
    (PUSH (FCTR (POP LEX1)) LEX3))
  (SQTRG (EVAL (MKSUM (REVERSE LEX3))))))
% DD#: the commutator of two terms a D#(x) and b D#(y). EX1 and EX2 are  %
% the terms and LEX1, LEX2 their pairs (c, x).                           %
PUTD (DD# (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX1 (GD# EX1))
  (: LEX2 (GD# EX2))
  ((OR (NOT LEX1) (NOT LEX2)) 0)
  (- (* (FIRST LEX1) (DIF (FIRST LEX2) (SECOND LEX1)) (LIST (' D#) (SECOND LEX2)))
     (* (FIRST LEX2) (DIF (FIRST LEX1) (SECOND LEX2)) (LIST (' D#) (SECOND LEX1))))))
% GD#: a term c D#(x) as the pair (c, x); FALSE for a term without D#.   %
% EX1 is the term, LEX1 its factors still to look at, LEX2 those other   %
% than the D# factor and EX2 the D# factor's variable.                   %
PUTD (GD# (FUNCTION (EX1 LEX1 LEX2 EX2)
  ((#DFORM EX1) (LIST 1 (SECOND EX1)))
  ((NOT (PRODUCT EX1)) FALSE)
  (: LEX1 (REST EX1))
  (LOOP
    ((ATOM LEX1))
    (COND
      ((AND (NOT EX2) (#DFORM (FIRST LEX1))) (: EX2 (SECOND (FIRST LEX1))))
      (TRUE (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))
  ((NOT EX2) FALSE)
  (LIST (EVAL (MKPROD (REVERSE LEX2))) EX2)))
PUTD (#DFORM (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' D#)))))

% QMULT: an expression that is a numeric multiple r of the generator    %
% VEC#(k) becomes r VEC#(k); otherwise it stays.                        %
% EX1 is the expression, LEX1 the generators still to try and EX2 is k, %
% EX3 the ratio.                                                        %
PUTD (QMULT (FUNCTION (EX1 LEX1 EX2 EX3)
  (: LEX1 (COND ((COLUMN# V#) (REST V#))))
  (: EX2 1)
  (LOOP
    ((ATOM LEX1) EX1)
    ((AND (EQ (NTERMS# EX1) (NTERMS# (FIRST LEX1)))
        (NUMBER (: EX3 (#RATIO EX1 (FIRST LEX1)))))
      (* EX3 (LIST (' VEC#) EX2)))
    (POP LEX1)
    (: EX2 (+ EX2 1)))))
% The number r with EX1 = r EX2, or FALSE: r is the ratio of their first %
% terms, and EX1 - r EX2 must expand to 0 (no quotient of the sums is    %
% formed, which swells). EX3 is r.                                      %
PUTD (#RATIO (FUNCTION (EX1 EX2 EX3)
  (: EX3 (/ (#TERM1 EX1) (#TERM1 EX2)))
  ((NOT (NUMBER EX3)) FALSE)
  ((EQ (EXPAND (- EX1 (* EX3 EX2))) 0) EX3)
  FALSE))
PUTD (#TERM1 (FUNCTION (EX1) ((SUM EX1) (SECOND EX1)) EX1))

% RESULTS: A#, V# and NZC#, and ALG# when DOALG has made it, appended  %
% to the file as assignments ended by $, then the line RDS()$, so that   %
% RDS and the surface reader load them                                   %
% again and return to the console. The record is appended in one flushed %
% write when it is complete, in place of the file's last RDS()$ line:    %
% an interruption or a full disk leaves the file as it was. Everything   %
% written also shows on the screen.                                      %
PUTD (RESULTS (FUNCTION (EX1 EX2 ECHO)
  (: ECHO TRUE)
  ((NOT (#WRS EX1 EX2 FALSE (' RECORD))) FALSE)
  (#RESULT1 (' "A#: ") A#)
  (#RESULT1 (' "V#: ") V#)
  (#RESULT1 (' "NZC#: ") NZC#)
  (COND (ALG# (#RESULT1 (' "ALG#: ") ALG#)))
  (NEWLINE)
  (NEWLINE)
  (PRINT (' "RDS()$"))
  (NEWLINE)
  (#WRS FALSE TRUE)
  TRUE))
PUTD (#RESULT1 (FUNCTION (EX1 EX2)
  (NEWLINE)
  (NEWLINE)
  (PRINT EX1)
  (NEWLINE)
  (PRTMATH EX2)
  (NEWLINE)
  (PRINT (' "$"))))

% Paging. QNEXT asks and reads keys until Y or N. The keys are made    %
% from their codes when they are needed: a name made while the          %
% workspace is built would come before the user's X in sums.           %
PUTD (QNEXT (FUNCTION (EX1)
  (NEWLINE)
  (PRINT (' "Show next ? (Y/N)"))
  (LOOP
    (: EX1 (CONCHAR))
    ((OR (EQ EX1 (ASCII 89)) (#NKEY EX1))))
  (SPACES 1)
  (PRINT EX1)
  (NEWLINE)
  EX1))
PUTD (#NKEY (FUNCTION (EX1) (EQ EX1 (ASCII 78))))
% The start of a paging command: 1 when omitted, FALSE unless positive. %
PUTD (#START (FUNCTION (EX1)
  ((NOT EX1) 1)
  ((AND (INTEGER EX1) (POSITIVE EX1)) EX1)
  FALSE))
% Equation EX1 of A# when it is a determining equation, else FALSE. %
PUTD (#DETNO (FUNCTION (EX1 LEX1)
  (: LEX1 (NTHNODE A# (+ EX1 1)))
  ((OR (ATOM LEX1) (#ANSEQ (FIRST LEX1))) FALSE)
  LEX1))

% SHOW: the equations from n on, grouped by unknowns; past the last      %
% determining equation the column of answers.                            %
PUTD (SHOW (FUNCTION (EX1 LEX1)
  ((NOT (: EX1 (#START EX1))) FALSE)
  (LOOP
    ((NOT (: LEX1 (#DETNO EX1))) (NEWLINE) (SHOWANS))
    (SHOWEX (FIRST LEX1))
    ((#NKEY (: LEX1 (QNEXT))) LEX1)
    (: EX1 (+ EX1 1))
    (PRINT EX1))))
% SHOWA: the equations from n on as they are; the last number shown.    %
PUTD (SHOWA (FUNCTION (EX1 LEX1 EX2)
  ((NOT (: EX1 (#START EX1))) FALSE)
  (LOOP
    ((NOT (: LEX1 (#DETNO EX1))) EX2)
    (NEWLINE)
    (PRTMATH (FIRST LEX1))
    (: EX2 EX1)
    ((NOT (#DETNO (+ EX1 1))) (NEWLINE) EX2)
    ((#NKEY (QNEXT)) EX2)
    (: EX1 (+ EX1 1))
    (PRINT EX1))))
% SHOWF: the row of unknowns of each equation from n on. %
PUTD (SHOWF (FUNCTION (EX1 LEX1)
  ((NOT (: EX1 (#START EX1))) FALSE)
  (LOOP
    ((NOT (: LEX1 (#DETNO EX1))) (NEWLINE) (SHOWANS))
    ((EQ (FIRST LEX1) 0) FALSE)
    (NEWLINE)
    (PRTMATH (ADJOIN (' "[") (GETFDF (FIRST LEX1))))
    ((#NKEY (: LEX1 (QNEXT))) LEX1)
    (: EX1 (+ EX1 1))
    (PRINT EX1))))
% SHOWANS: the column of the answer equations. %
PUTD (SHOWANS (FUNCTION () (ADJOIN (' {) (#ANSTAIL (REST A#)))))

% SHOWEX: an equation as + unknown * [ coefficient ], one unknown a line. %
PUTD (SHOWEX (FUNCTION (EX1 LEX1)
  ((EQ EX1 0) FALSE)
  (: LEX1 (GETFDF EX1))
  (LOOP
    ((ATOM LEX1) TRUE)
    (NEWLINE)
    (PRINT (' +))
    (PRTMATH (FIRST LEX1))
    (PRINT (' " * ["))
    (SPACES 1)
    (PRTMATH (COEF# EX1 (POP LEX1)))
    (SPACES 1)
    (PRINT (' "]")))))
% GETFDF: the unknowns of an equation, undifferentiated ones first, then %
% sorted by exchange passes: by function number, an undifferentiated     %
% function before its derivatives, a shorter form first.                 %
% EX1 is the equation, LEX1 its unknowns, LEX2 those placed in a pass,   %
% last first, EX2 the one carried along and EX3 the next, EX4 TRUE when  %
% the pass exchanged a pair.                                             %
PUTD (GETFDF (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 EX4)
  (: LEX1 (SCANF EX1))
  (: LEX1 (APPEND (SECOND LEX1) (FIRST LEX1)))
  (LOOP
    (: EX4 FALSE)
    (: LEX2 FALSE)
    (((NOT (ATOM LEX1))
       (: EX2 (POP LEX1))
       (LOOP
         ((ATOM LEX1))
         (: EX3 (POP LEX1))
         (COND
           ((#FDFAFTER EX2 EX3) (PUSH EX3 LEX2) (: EX4 TRUE))
           (TRUE (PUSH EX2 LEX2) (: EX2 EX3))))
       (PUSH EX2 LEX2)))
    (: LEX1 (REVERSE LEX2))
    ((NOT EX4) LEX1))))
% Does the unknown EX1 belong after EX2? EX3 and EX4 are the function    %
% numbers of EX1 and EX2, then whether each is a derivative.             %
PUTD (#FDFAFTER (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 (GETNUM EX1))
  (: EX4 (GETNUM EX2))
  ((AND (INTEGER EX3) (INTEGER EX4) (< EX4 EX3)) TRUE)
  ((NOT (= EX3 EX4)) FALSE)
  (: EX3 (#DIFFORM EX1))
  (: EX4 (#DIFFORM EX2))
  ((AND EX3 (NOT EX4)) TRUE)
  ((AND EX4 (NOT EX3)) FALSE)
  (< (LENGTH EX2) (LENGTH EX1))))
% GETNUM: the function number of an unknown or of a derivative of one. %
PUTD (GETNUM (FUNCTION (EX1)
  ((ATOM EX1) FALSE)
  ((#DIFFORM EX1) (GETNUM (SECOND EX1)))
  ((#FFORM EX1) (SECOND EX1))
  FALSE))

% LOOKA#: the terms of equation n as a column. %
PUTD (LOOKA# (FUNCTION (EX1 EX2)
  ((NOT (AND (INTEGER EX1) (POSITIVE EX1) (NTHNODE A# (+ EX1 1)))) FALSE)
  (: EX2 (NTHNODE EX1 A#))
  (ADJOIN (' {) (LISTSUM EX2))))
% INSERT: an equation in front of the equations of A#; the progress      %
% figure. %
PUTD (INSERT (FUNCTION (EX1)
  (: A# (ADJOIN (' {) (ADJOIN EX1 (COND ((COLUMN# A#) (REST A#)) (TRUE A#)))))
  (SA#)))
STOPLOAD FALSE
