% The structure of the symmetry algebra. QMULT writes a commutator free %
% of arbitrary functions as a combination of the generators free of      %
% them, so that DONZC's table holds the structure constants; DOALG reads %
% them from NZC# and prints the algebra's dimension, the constants, the  %
% derived and lower central series, the centre, whether it is abelian,   %
% nilpotent or solvable, and the dimensions of its radical and of a Levi %
% factor, and keeps them in ALG#, which RESULTS writes too.              %
% All of it is exact linear algebra over the rationals. A vector of the  %
% algebra is the list of its coordinates in the basis (the generators    %
% free of arbitrary functions, in the order of V#); a subspace is held   %
% in reduced echelon form, a list of pairs (p, row), row(p) = 1 and 0 at %
% every other pair's p.                                                  %
% Load through DRIVER after present.lsp: each line is one pair "definer  %
% argument". The last line, STOPLOAD FALSE, tells a file loader where to %
% stop.                                                                  %

% -- vectors ---------------------------------------------------------- %
% Element EX1 of the list LEX1, counted from 1. %
PUTD (#NTH (FUNCTION (LEX1 EX1)
  (LOOP
    ((EQ EX1 1) (FIRST LEX1))
    (POP LEX1)
    (: EX1 (- EX1 1)))))
PUTD (#ZEROVEC (FUNCTION (EX1 LEX1)
  (LOOP
    ((EQ EX1 0) LEX1)
    (PUSH 0 LEX1)
    (: EX1 (- EX1 1)))))
% The vector with 1 at EX1 and 0 elsewhere, of length EX2. %
PUTD (#UNIT (FUNCTION (EX1 EX2 LEX1)
  (LOOP
    ((EQ EX2 0) LEX1)
    (PUSH (COND ((EQ EX1 EX2) 1) (0)) LEX1)
    (: EX2 (- EX2 1)))))
PUTD (#VZERO (FUNCTION (LEX1)
  (LOOP
    ((ATOM LEX1) TRUE)
    ((NOT (ZERO (POP LEX1))) FALSE))))
% LEX1 + EX1 LEX2. %
PUTD (#VADD (FUNCTION (LEX1 EX1 LEX2 LEX3)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX3))
    (PUSH (+ (POP LEX1) (* EX1 (POP LEX2))) LEX3))))
PUTD (#VSCALE (FUNCTION (EX1 LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (PUSH (* EX1 (POP LEX1)) LEX2))))
% The place of the first entry of LEX1 that is not 0, or FALSE. %
PUTD (#PIVOT (FUNCTION (LEX1 EX1)
  (: EX1 1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((NOT (ZERO (POP LEX1))) EX1)
    (: EX1 (+ EX1 1)))))

% -- subspaces in reduced echelon form -------------------------------- %
% LEX2 reduced by the echelon basis LEX1. %
PUTD (#REDUCE (FUNCTION (LEX1 LEX2 EX1)
  (LOOP
    ((ATOM LEX1) LEX2)
    (: EX1 (#NTH LEX2 (FFIRST LEX1)))
    (COND ((NOT (ZERO EX1)) (: LEX2 (#VADD LEX2 (- EX1) (SECOND (FIRST LEX1))))))
    (POP LEX1))))
% The echelon basis LEX1 with the vector LEX2 joined to it: LEX2 reduced, %
% scaled to 1 at its pivot EX1, and that place cleared in the others.   %
% LEX3 is the new basis.                                                %
PUTD (#JOIN (FUNCTION (LEX1 LEX2 EX1 LEX3 EX2)
  (: LEX2 (#REDUCE LEX1 LEX2))
  ((NOT (: EX1 (#PIVOT LEX2))) LEX1)
  (: LEX2 (#VSCALE (/ 1 (#NTH LEX2 EX1)) LEX2))
  (LOOP
    ((ATOM LEX1))
    (: EX2 (#NTH (SECOND (FIRST LEX1)) EX1))
    (PUSH (COND
      ((ZERO EX2) (FIRST LEX1))
      ((LIST (FFIRST LEX1) (#VADD (SECOND (FIRST LEX1)) (- EX2) LEX2))))
      LEX3)
    (POP LEX1))
  (ADJOIN (LIST EX1 LEX2) (REVERSE LEX3))))
% The echelon basis of the span of the vectors LEX1. %
PUTD (#SPAN (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) LEX2)
    (: LEX2 (#JOIN LEX2 (POP LEX1))))))
PUTD (#ROWS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (PUSH (SECOND (POP LEX1)) LEX2))))
% A basis of the vectors x of length EX1 with r.x = 0 for every row r of %
% LEX1: for each place f that is no pivot, x(f) = 1, x(p) = -row(f) at   %
% each pivot p, 0 elsewhere. LEX2 is the echelon basis, LEX3 a solution  %
% and LEX4 the solutions, EX2 the place f.                               %
PUTD (#NULL (FUNCTION (LEX1 EX1 LEX2 EX2 LEX3 LEX4 LEX5)
  (: LEX2 (#SPAN LEX1))
  (: EX2 1)
  (LOOP
    ((> EX2 EX1) (REVERSE LEX4))
    (COND ((NOT (ASSOC EX2 LEX2))
      (: LEX3 (#UNIT EX2 EX1))
      (: LEX5 LEX2)
      (LOOP
        ((ATOM LEX5))
        (: LEX3 (#VADD LEX3 (- (#NTH (SECOND (FIRST LEX5)) EX2)) (#UNIT (FFIRST LEX5) EX1)))
        (POP LEX5))
      (PUSH LEX3 LEX4)))
    (: EX2 (+ EX2 1)))))

% -- the algebra, its constants in #CT of DOALG: row i of #CT holds the %
% brackets [e(i), e(j)] as vectors, FALSE for 0; #M is the dimension.  %
PUTD (#CIJ (FUNCTION (EX1 EX2) (#NTH (#NTH #CT EX1) EX2)))
% The bracket of the vectors LEX1 and LEX2. EX1, EX2 are i, j and EX3, %
% EX4 the coordinates, LEX3 the sum, LEX4 the rest of LEX2, EX5 [e(i), %
% e(j)].                                                                 %
PUTD (#BRV (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 EX4 LEX3 LEX4 EX5)
  (: LEX3 (#ZEROVEC #M))
  (: EX1 1)
  (LOOP
    ((ATOM LEX1) LEX3)
    (: EX3 (POP LEX1))
    (COND ((NOT (ZERO EX3))
      (: LEX4 LEX2)
      (: EX2 1)
      (LOOP
        ((ATOM LEX4))
        (: EX4 (POP LEX4))
        (COND ((AND (NOT (ZERO EX4)) (: EX5 (#CIJ EX1 EX2)))
          (: LEX3 (#VADD LEX3 (* EX3 EX4) EX5))))
        (: EX2 (+ EX2 1)))))
    (: EX1 (+ EX1 1)))))
% The echelon basis of [A, B] for the vectors LEX1 (A) and LEX2 (B). %
PUTD (#BRSPACE (FUNCTION (LEX1 LEX2 LEX3 LEX4)
  (LOOP
    ((ATOM LEX1) LEX4)
    (: LEX3 LEX2)
    (LOOP
      ((ATOM LEX3))
      (: LEX4 (#JOIN LEX4 (#BRV (FIRST LEX1) (POP LEX3)))))
    (POP LEX1))))
% The basis vectors e(1) ... e(#M). %
PUTD (#EBASIS (FUNCTION (EX1 LEX1)
  (: EX1 #M)
  (LOOP
    ((EQ EX1 0) LEX1)
    (PUSH (#UNIT EX1 #M) LEX1)
    (: EX1 (- EX1 1)))))
% The dimensions of the derived series (EX1 FALSE: g, [g, g], [g', g'], %
% ...) or of the lower central series (EX1 TRUE: g, [g, g], [g, g2],    %
% ...), up to the first that is 0 or as the one before. LEX1 holds the  %
% vectors of the last term, LEX2 the dimensions, last first.            %
PUTD (#SERIES (FUNCTION (EX1 LEX1 LEX2 LEX3)
  (: LEX1 (#EBASIS))
  (: LEX2 (LIST #M))
  (LOOP
    ((EQ (FIRST LEX2) 0) (REVERSE LEX2))
    (: LEX3 (#ROWS (#BRSPACE (COND (EX1 (#EBASIS)) (LEX1)) LEX1)))
    (PUSH (LENGTH LEX3) LEX2)
    ((EQ (FIRST LEX2) (SECOND LEX2)) (REVERSE LEX2))
    (: LEX1 LEX3))))
% A basis of the centre: z with [z, e(j)] = 0 for all j, one equation   %
% per j and coordinate k, its coefficients the k-th coordinates of the  %
% brackets [e(i), e(j)].                                                %
PUTD (#CENTRE (FUNCTION (EX1 EX2 EX3 LEX1 LEX2 EX4)
  (: EX2 1)
  (LOOP
    ((> EX2 #M))
    (: EX3 1)
    (LOOP
      ((> EX3 #M))
      (: LEX2 FALSE)
      (: EX1 #M)
      (LOOP
        ((EQ EX1 0))
        (: EX4 (#CIJ EX1 EX2))
        (PUSH (COND (EX4 (#NTH EX4 EX3)) (0)) LEX2)
        (: EX1 (- EX1 1)))
      (PUSH LEX2 LEX1)
      (: EX3 (+ EX3 1)))
    (: EX2 (+ EX2 1)))
  (#NULL LEX1 #M)))
% The Killing form K(e(a), e(b)) = trace (ad e(a) ad e(b)), the sum over %
% l and k of C(a, l, k) C(b, k, l), as the list of its rows.            %
% EX1 is a, EX2 b, EX3 l and EX4 k, LEX3 the rest of [e(a), e(l)], EX6  %
% its coordinate k and LEX4 [e(b), e(k)]; EX5 the sum, LEX2 the row.     %
PUTD (#KILLING (FUNCTION (EX1 EX2 EX3 EX4 LEX1 LEX2 LEX3 LEX4 EX5 EX6)
  (: EX1 1)
  (LOOP
    ((> EX1 #M) (REVERSE LEX1))
    (: LEX2 FALSE)
    (: EX2 1)
    (LOOP
      ((> EX2 #M))
      (: EX5 0)
      (: EX3 1)
      (LOOP
        ((> EX3 #M))
        (COND ((: LEX3 (#CIJ EX1 EX3))
          (: EX4 1)
          (LOOP
            ((ATOM LEX3))
            (: EX6 (POP LEX3))
            (COND ((AND (NOT (ZERO EX6)) (: LEX4 (#CIJ EX2 EX4)))
              (: EX5 (+ EX5 (* EX6 (#NTH LEX4 EX3))))))
            (: EX4 (+ EX4 1)))))
        (: EX3 (+ EX3 1)))
      (PUSH EX5 LEX2)
      (: EX2 (+ EX2 1)))
    (PUSH (REVERSE LEX2) LEX1)
    (: EX1 (+ EX1 1)))))
% The dimension of the radical: in characteristic 0 it is the orthogonal %
% complement of [g, g] under the Killing form. LEX1 holds the vectors of %
% [g, g], LEX2 the form's rows, LEX3 the equations x.K y = 0.            %
PUTD (#RADICAL (FUNCTION (LEX1 LEX2 LEX3 LEX4 EX1)
  (: LEX2 (#KILLING))
  (LOOP
    ((ATOM LEX1))
    (: LEX4 LEX2)
    (PUSH (#KDOT (POP LEX1) LEX4) LEX3))
  (LENGTH (#NULL LEX3 #M))))
% The products of the rows LEX2 with the vector LEX1. %
PUTD (#KDOT (FUNCTION (LEX1 LEX2 LEX3 EX1 LEX4 LEX5)
  (LOOP
    ((ATOM LEX2) (REVERSE LEX3))
    (: EX1 0)
    (: LEX4 (POP LEX2))
    (: LEX5 LEX1)
    (LOOP
      ((ATOM LEX4))
      (: EX1 (+ EX1 (* (POP LEX4) (POP LEX5)))))
    (PUSH EX1 LEX3))))

% -- coordinates of an expression in the basis ------------------------ %
% The terms of the expanded EX1 as pairs (shape, number): the shape is   %
% the term without its numeric factor.                                   %
PUTD (#TERMTAB (FUNCTION (EX1 LEX1 LEX2 EX2)
  (: LEX1 (LISTSUM (EXPAND EX1)))
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (: EX2 (POP LEX1))
    (COND ((NOT (EQ EX2 0)) (PUSH (LIST (CODIV EX2) (COEFF EX2)) LEX2))))))
% The number of the shape EX1 in the table LEX1, 0 when absent. %
PUTD (#SHAPECO (FUNCTION (EX1 LEX1)
  (LOOP
    ((ATOM LEX1) 0)
    ((= EX1 (FFIRST LEX1)) (SECOND (FIRST LEX1)))
    (POP LEX1))))
% The basis: the generators of V# free of arbitrary functions, as pairs %
% (k, term table of VEC#(k)), kept in #QT# for the V# in #QV#.          %
EVAL ((: #QV# FALSE))
EVAL ((: #QT# FALSE))
PUTD (#BASIS (FUNCTION (LEX1 EX1 LEX2)
  ((AND (EQ #QV# V#) #QV#) #QT#)
  (: LEX1 (COND ((COLUMN# V#) (REST V#))))
  (: EX1 1)
  (LOOP
    ((ATOM LEX1))
    (COND ((FREE (FIRST LEX1) (' F#)) (PUSH (LIST EX1 (#TERMTAB (FIRST LEX1))) LEX2)))
    (POP LEX1)
    (: EX1 (+ EX1 1)))
  (: #QV# V#)
  (: #QT# (REVERSE LEX2))))
% The coordinates of EX1 in the basis, or FALSE when it is no combination %
% of the basis. The numbers of each shape give one equation; the solution %
% is checked by expanding EX1 less the combination. LEX1 is the basis,    %
% LEX2 the table of EX1, LEX3 the shapes, LEX4 the equations (then their %
% echelon basis), EX2 the number of unknowns, EX3 a place, LEX5 and LEX6 %
% what is being gone through, and LEX6 at the end the solution.           %
PUTD (#COORDS (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4 LEX5 EX2 EX3 LEX6)
  (: LEX1 (#BASIS))
  (: EX2 (LENGTH LEX1))
  (: LEX2 (#TERMTAB EX1))
  (: LEX5 LEX2)
  (LOOP
    ((ATOM LEX5))
    (PUSH (FFIRST LEX5) LEX3)
    (POP LEX5))
  (: LEX5 LEX1)
  (LOOP
    ((ATOM LEX5))
    (: LEX6 (SECOND (POP LEX5)))
    (LOOP
      ((ATOM LEX6))
      (COND ((NOT (MEMBER (FFIRST LEX6) LEX3)) (PUSH (FFIRST LEX6) LEX3)))
      (POP LEX6)))
  (LOOP
    ((ATOM LEX3))
    (: LEX5 LEX1)
    (: LEX6 FALSE)
    (LOOP
      ((ATOM LEX5))
      (PUSH (#SHAPECO (FIRST LEX3) (SECOND (POP LEX5))) LEX6))
    (PUSH (#SHAPECO (POP LEX3) LEX2) LEX6)
    (PUSH (REVERSE LEX6) LEX4))
  (: LEX4 (#SPAN LEX4))
  ((ASSOC (+ EX2 1) LEX4) FALSE)
  (: LEX6 FALSE)
  (: EX3 1)
  (LOOP
    ((> EX3 EX2))
    (PUSH (COND ((: LEX5 (ASSOC EX3 LEX4)) (#NTH (SECOND LEX5) (+ EX2 1))) (0)) LEX6)
    (: EX3 (+ EX3 1)))
  (: LEX6 (REVERSE LEX6))
  ((NOT (EQ (EXPAND (- EX1 (#COMBO LEX6 LEX1 (' #GEN)))) 0)) FALSE)
  LEX6))
% The combination of the coordinates LEX1 over the basis LEX2: with EX1 %
% #GEN the generators themselves, otherwise the sum of r VEC#(k).       %
PUTD (#COMBO (FUNCTION (LEX1 LEX2 EX1 EX2 EX3)
  (: EX2 0)
  (LOOP
    ((ATOM LEX1) EX2)
    (: EX3 (POP LEX1))
    (COND ((NOT (ZERO EX3))
      (: EX2 (+ EX2 (* EX3 (COND
        (EX1 (#NTH (REST V#) (FFIRST LEX2)))
        ((LIST (' VEC#) (FFIRST LEX2)))))))))
    (POP LEX2))))

% QMULT: a commutator that is a numeric multiple r of a generator VEC#(k) %
% becomes r VEC#(k); one free of arbitrary functions that is a           %
% combination of the generators free of them becomes that combination;   %
% otherwise it stays. EX2 is the multiple or the coordinates.            %
PUTD (QMULT (FUNCTION (EX1 EX2)
  ((: EX2 (#QMULT1 EX1)) EX2)
  ((NOT (FREE EX1 (' F#))) EX1)
  ((: EX2 (#COORDS EX1)) (#COMBO EX2 (#BASIS)))
  EX1))
% The multiple r VEC#(k) that EX1 is, or FALSE. LEX1 holds the generators %
% still to try and EX2 is k, EX3 the ratio.                               %
PUTD (#QMULT1 (FUNCTION (EX1 LEX1 EX2 EX3)
  (: LEX1 (COND ((COLUMN# V#) (REST V#))))
  (: EX2 1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((AND (EQ (NTERMS# EX1) (NTERMS# (FIRST LEX1)))
        (NUMBER (: EX3 (#RATIO EX1 (FIRST LEX1)))))
      (* EX3 (LIST (' VEC#) EX2)))
    (POP LEX1)
    (: EX2 (+ EX2 1)))))

% -- DOALG ------------------------------------------------------------- %
% The coordinates of a bracket recorded in NZC#: a sum of r VEC#(k) over %
% the basis, or another expression written in the basis; FALSE when it  %
% is neither. LEX1 is the basis (pairs (k, table)), LEX2 the terms and   %
% LEX3 the coordinates so far, EX2 a term and EX3 its place.              %
PUTD (#RECCOORDS (FUNCTION (EX1 LEX1 LEX2 LEX3 EX2 EX3)
  ((NOT (FREE EX1 (' D#))) (#COORDS EX1))
  (: LEX3 (#ZEROVEC (LENGTH LEX1)))
  (: LEX2 (LISTSUM (EXPAND EX1)))
  (LOOP
    ((ATOM LEX2) LEX3)
    (: EX2 (CODIV (FIRST LEX2)))
    ((NOT (AND (NOT (ATOM EX2)) (EQ (FIRST EX2) (' VEC#)) (: EX3 (#PLACEIN (SECOND EX2) LEX1)))) FALSE)
    (: LEX3 (#VADD LEX3 (COEFF (POP LEX2)) (#UNIT EX3 (LENGTH LEX1)))))))
% The place of the generator number EX1 in the basis LEX1, or FALSE. %
PUTD (#PLACEIN (FUNCTION (EX1 LEX1 EX2)
  (: EX2 1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((EQ (FFIRST LEX1) EX1) EX2)
    (POP LEX1)
    (: EX2 (+ EX2 1)))))

% DOALG: the structure of the algebra spanned by the generators free of %
% arbitrary functions, from the table NZC# (made by DONZC first when    %
% there is none). Prints the dimension, the structure constants C# (i,  %
% j, k) == c ([VEC#(i), VEC#(j)] has c VEC#(k); i < j, numbers of V#),  %
% the dimensions of the derived and of the lower central series, a      %
% basis of the centre, whether the algebra is abelian, nilpotent and     %
% solvable, and the dimensions of the radical and of a Levi factor; they %
% go into ALG#. A bracket that is no combination of the basis is shown  %
% and DOALG ends with a message.                                         %
% LEX1 is the basis, #M its dimension and #CT the constants (see #CIJ),  %
% LEX2 the records of NZC# still to read (then the constants' records),  %
% LEX3 the vectors of the records by pairs of places, EX1 a record, EX2  %
% and EX3 its places, EX4 its vector; LEX4 and LEX5 build #CT, then the  %
% series; LEX6 the centre, EX5 the radical's dimension.                  %
PUTD (DOALG (FUNCTION (LEX1 #M #CT LEX2 LEX3 EX1 EX2 EX3 EX4 LEX4 LEX5 LEX6 EX5 EX6)
  (FLAGSET)
  ((NOT (COLUMN# V#)) (' "No generators in V#: DOVEC first"))
  (COND ((NOT (COLUMN# NZC#)) (DONZC)))
  (: ALG# FALSE)
  (: LEX1 (#BASIS))
  (: #M (LENGTH LEX1))
  ((EQ #M 0) (' "No generator free of arbitrary functions"))
  (: LEX2 (REST NZC#))
  (LOOP
    ((ATOM LEX2))
    (: EX1 (POP LEX2))
    (: EX2 (#PLACEIN (SECOND (SECOND EX1)) LEX1))
    (: EX3 (#PLACEIN (THIRD (SECOND EX1)) LEX1))
    (COND ((AND EX2 EX3)
      (: EX4 (#RECCOORDS (THIRD EX1) LEX1))
      ((NOT EX4) (: EX6 EX1))
      (PUSH (LIST EX2 EX3 EX4) LEX3)
      (PUSH (LIST EX3 EX2 (#VSCALE -1 EX4)) LEX3))))
  ((IDENTITY EX6)
    (PRINT (' "Not in their span: "))
    (PRTMATH EX6)
    (NEWLINE)
    (' "The generators free of arbitrary functions span no algebra"))
  (: EX2 1)
  (LOOP
    ((> EX2 #M))
    (: LEX4 FALSE)
    (: EX3 1)
    (LOOP
      ((> EX3 #M))
      (: LEX5 LEX3)
      (: EX4 FALSE)
      (LOOP
        ((ATOM LEX5))
        ((AND (EQ (FFIRST LEX5) EX2) (EQ (SECOND (FIRST LEX5)) EX3))
          (: EX4 (THIRD (FIRST LEX5))))
        (POP LEX5))
      (PUSH (COND ((AND EX4 (NOT (#VZERO EX4))) EX4)) LEX4)
      (: EX3 (+ EX3 1)))
    (PUSH (REVERSE LEX4) #CT)
    (: EX2 (+ EX2 1)))
  (: #CT (REVERSE #CT))
  (#ALGPRINT)))
% The report of DOALG, and ALG#; its variables are DOALG's. %
PUTD (#ALGPRINT (FUNCTION ()
  (: LEX2 (#CONSTS LEX1))
  (: LEX4 (#SERIES FALSE))
  (: LEX5 (#SERIES TRUE))
  (: LEX6 (#CENTRE))
  (: LEX3 (#ROWS (#BRSPACE (#EBASIS) (#EBASIS))))
  (: EX5 (#RADICAL LEX3))
  (: LEX3 FALSE)
  (LOOP
    ((ATOM LEX6))
    (PUSH (#COMBO (POP LEX6) LEX1) LEX3))
  (: ALG# (LIST (' {)
    (LIST (' ==) (' DIM#) #M)
    (LIST (' ==) (' BASIS#) (#VECROW LEX1))
    (LIST (' ==) (' CONST#) (ADJOIN (' {) LEX2))
    (LIST (' ==) (' DERIVED#) (ADJOIN (' [) LEX4))
    (LIST (' ==) (' LOWER#) (ADJOIN (' [) LEX5))
    (LIST (' ==) (' CENTRE#) (ADJOIN (' [) (REVERSE LEX3)))
    (LIST (' ==) (' ABELIAN#) (EQ (SECOND LEX4) 0))
    (LIST (' ==) (' NILPOTENT#) (EQ (#LAST LEX5) 0))
    (LIST (' ==) (' SOLVABLE#) (EQ (#LAST LEX4) 0))
    (LIST (' ==) (' RADICAL#) EX5)
    (LIST (' ==) (' LEVI#) (- #M EX5))))
  (PRINT (' "Algebra of "))
  (PRTMATH (#VECROW LEX1))
  (NEWLINE)
  (PRINT (' "Dimension "))
  (PRINT #M)
  (NEWLINE)
  (PRINT (' "Structure constants, [VEC# (i), VEC# (j)] == sum of C# (i, j, k)*VEC# (k)"))
  (NEWLINE)
  (LOOP
    ((ATOM LEX2))
    (PRTMATH (POP LEX2))
    (NEWLINE))
  (#ALGLINE (' "Derived series ") (ADJOIN (' [) LEX4))
  (#ALGLINE (' "Lower central series ") (ADJOIN (' [) LEX5))
  (#ALGLINE (' "Centre ") (ADJOIN (' [) (REVERSE LEX3)))
  (PRINT (' "Abelian "))
  (PRINT (#ALGGET (' ABELIAN#)))
  (PRINT (' ", nilpotent "))
  (PRINT (#ALGGET (' NILPOTENT#)))
  (PRINT (' ", solvable "))
  (PRINT (#ALGGET (' SOLVABLE#)))
  (NEWLINE)
  (PRINT (' "Radical of dimension "))
  (PRINT EX5)
  (PRINT (' ", Levi factor of dimension "))
  (PRINT (- #M EX5))
  (NEWLINE)
  (' " ")))
PUTD (#ALGLINE (FUNCTION (EX1 EX2)
  (PRINT EX1)
  (PRTMATH EX2)
  (NEWLINE)))
PUTD (#LAST (FUNCTION (LEX1)
  (LOOP
    ((ATOM (REST LEX1)) (FIRST LEX1))
    (POP LEX1))))
% The value of the entry EX1 of ALG#. %
PUTD (#ALGGET (FUNCTION (EX1 LEX1)
  (: LEX1 (REST ALG#))
  (LOOP
    ((ATOM LEX1) FALSE)
    ((EQ (SECOND (FIRST LEX1)) EX1) (THIRD (FIRST LEX1)))
    (POP LEX1))))
% The row [VEC# (k), ...] of the basis LEX1. %
PUTD (#VECROW (FUNCTION (LEX1 LEX2)
  (LOOP
    ((ATOM LEX1) (ADJOIN (' [) (REVERSE LEX2)))
    (PUSH (LIST (' VEC#) (FFIRST LEX1)) LEX2)
    (POP LEX1))))
% The records C# (i, j, k) == c of the constants that are not 0, i < j, %
% numbered as in V#; LEX1 is the basis. %
PUTD (#CONSTS (FUNCTION (LEX1 EX1 EX2 EX3 LEX2 LEX3 EX4)
  (: EX1 1)
  (LOOP
    ((> EX1 #M) (REVERSE LEX3))
    (: EX2 (+ EX1 1))
    (LOOP
      ((> EX2 #M))
      (COND ((: LEX2 (#CIJ EX1 EX2))
        (: EX3 1)
        (LOOP
          ((ATOM LEX2))
          (: EX4 (POP LEX2))
          (COND ((NOT (ZERO EX4))
            (PUSH (LIST (' ==) (LIST (' C#) (FIRST (#NTH LEX1 EX1)) (FIRST (#NTH LEX1 EX2))
                                   (FIRST (#NTH LEX1 EX3))) EX4) LEX3)))
          (: EX3 (+ EX3 1)))))
      (: EX2 (+ EX2 1)))
    (: EX1 (+ EX1 1)))))

PUT (HELP DOALG ("DOALG()" "the structure of the algebra of V# into ALG#"
  "The generators free of arbitrary functions are its basis. DOALG prints"
  "the dimension, the structure constants C# (i, j, k) ([VEC#(i), VEC#(j)]"
  "holds C# (i, j, k)*VEC#(k)), the derived and lower central series, the"
  "centre, whether it is abelian, nilpotent or solvable, and the dimensions"
  "of the radical and of a Levi factor. It runs DONZC first if need be."
  "e.g. DOSOLV()$ DOVEC()$ DOALG()$"))
STOPLOAD FALSE
