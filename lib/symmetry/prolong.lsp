% Prolongation and the determining equations: the prolonged generator    %
% is applied to each equation, the solved derivatives are replaced, and  %
% the coefficients of the remaining (free) derivatives are collected in  %
% A#; then the substitution-and-normalization pass EVSA# and DOSORT.     %
% The prolongation coefficient of U(i, J) waits as (ZT i J...) until the %
% prolonged expression is expanded; ZETA computes it term by term.       %
% Load through DRIVER after run.lsp and normal.lsp, and after the        %
% derivatives (dif.lsp), whose DIF1U it replaces. Each line is one pair  %
% "definer argument". The last line, STOPLOAD FALSE, tells a file loader %
% where to stop.                                                          %

% Index lists in ascending order. %
PUTD (INSERTL# (FUNCTION (EX1 LEX1)
  ((ATOM LEX1) (LIST EX1))
  ((< (FIRST LEX1) EX1) (ADJOIN (FIRST LEX1) (INSERTL# EX1 (REST LEX1))))
  (ADJOIN EX1 LEX1)))
PUTD (SORTL (FUNCTION (LEX1)
  ((ATOM LEX1) LEX1)
  ((ATOM (REST LEX1)) LEX1)
  ((ATOM (RREST LEX1))
    ((< (SECOND LEX1) (FIRST LEX1)) (LIST (SECOND LEX1) (FIRST LEX1)))
    LEX1)
  (INSERTL# (FIRST LEX1) (SORTL (REST LEX1)))))
% Every U form with its indices sorted, through sums, products, powers. %
PUTD (UORD (FUNCTION (EX1 LEX1 LEX2)
  ((ATOM EX1) EX1)
  ((UFORM# EX1)
    ((ATOM (REST EX1)) EX1)
    (ADJOIN (' U) (ADJOIN (SECOND EX1) (SORTL (RREST EX1)))))
  ((POWER EX1) (LIST (' ^) (UORD (SECOND EX1)) (THIRD EX1)))
  ((OR (SUM EX1) (PRODUCT EX1) (EQUATION EX1))
    (: LEX1 (REST EX1))
    (LOOP
      ((ATOM LEX1) (ADJOIN (FIRST EX1) (REVERSE LEX2)))
      (PUSH (UORD (POP LEX1)) LEX2)))
  EX1))
% The 1-based position of an item in a list, or FALSE. %
PUTD (JLIST (FUNCTION (EX1 LEX1 EX2)
  (: EX2 1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((= (FIRST LEX1) EX1) EX2)
    (: LEX1 (REST LEX1))
    (: EX2 (+ EX2 1)))))

% The derivative of U(i, J) by the k-th variable of XLIST#: U(i, J with  %
% k inserted). The DIF1 table hands over i and the indices, the indices  %
% after the first as one form (U j2 j3 ...) when there are several.      %
PUTD (DIF1U (FUNCTION LEX1 (DIF1U# LEX1)))
PUTD (DIF1U# (FUNCTION (LEX1 EX1 LEX2)
  (: EX1 (JLIST INDET XLIST#))
  ((NOT EX1) FALSE)
  ((NOT (INTEGER (FIRST LEX1))) FALSE)
  (: LEX2 (REST LEX1))
  (((AND (NOT (ATOM LEX2)) (ATOM (REST LEX2)) (UFORM# (FIRST LEX2)))
     (: LEX2 (ADJOIN (SECOND (FIRST LEX2)) (RREST (FIRST LEX2))))))
  (ADJOIN (' U) (ADJOIN (FIRST LEX1) (INSERTL# EX1 LEX2)))))
EVAL ((PUT (' DIF1) (' U) (' DIF1U)))

% Balanced summation: each term pushed on a stack, and after the n-th   %
% the two top entries added once for every factor 2 of n; at the end    %
% the rest added from the top. %
% LEX1 holds the terms still to push and LEX2 the stack, EX1 is n and   %
% EX2 what is left of it as the factors 2 are taken out.                %
PUTD (BALSUM# (FUNCTION (LEX1 LEX2 EX1 EX2)
  (: EX1 0)
  (LOOP
    ((ATOM LEX1))
    (PUSH (POP LEX1) LEX2)
    (: EX1 (+ EX1 1))
    (: EX2 EX1)
    (LOOP
      ((NOT (EVEN EX2)))
      (: LEX2 (ADJOIN (+ (SECOND LEX2) (FIRST LEX2)) (RREST LEX2)))
      (: EX2 (QUOTIENT EX2 2))))
  ((ATOM LEX2) 0)
  (LOOP
    ((ATOM (REST LEX2)) (FIRST LEX2))
    (: LEX2 (ADJOIN (+ (SECOND LEX2) (FIRST LEX2)) (RREST LEX2))))))
% The terms of an expression evaluated one by one, then summed. %
PUTD (EVSUM (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 (LISTSUM EX1))
  (LOOP
    ((ATOM LEX1))
    (PUSH (EVAL (POP LEX1)) LEX2))
  (BALSUM# (REVERSE LEX2))))

% PROLONG: the prolonged generator applied to an expression. A          %
% derivative is prolonged where it is a term, a factor or the base of a  %
% numeric power (DOKAI refuses it anywhere else).                        %
PUTD (PROLONG (FUNCTION (EX1 EX2)
  ((INTEGER EX1) 0)
  ((: EX2 (JLIST EX1 XLIST#)) (EVCOMPRESS (LIST (' XXX) EX2)))
  ((UFORM# EX1)
    ((ATOM (RREST EX1)) (EVCOMPRESS (LIST (' UUU) (SECOND EX1))))
    (ADJOIN (' ZT) (REST EX1)))
  ((SUM EX1) (+ (PROLONG (SECOND EX1)) (PROLONG (MKSUM (RREST EX1)))))
  ((PRODUCT EX1)
    (: EX2 (MKPROD (RREST EX1)))
    (+ (* (PROLONG (SECOND EX1)) EX2) (* (SECOND EX1) (PROLONG EX2))))
  ((AND (POWER EX1) (NUMBER (THIRD EX1)))
    (* (THIRD EX1) (/ EX1 (SECOND EX1)) (PROLONG (SECOND EX1))))
  (PROLGEN# EX1)))
% Anything else: the sum over the variables v of EPLIST# of the partial  %
% derivative by v (U forms constant) times the prolongation of v. %
% EX1 is the expression, LEX1 walks EPLIST#, LEX2 the partial            %
% derivatives and LEX3 the terms made.                                   %
PUTD (PROLGEN# (FUNCTION (EX1 LEX1 LEX2 LEX3)
  (NODEPS# (' U))
  (: LEX1 EPLIST#)
  (LOOP
    ((ATOM LEX1))
    (PUSH (DIF EX1 (POP LEX1)) LEX2))
  (DEPENDS (ADJOIN (' U) XLIST#))
  (: LEX2 (REVERSE LEX2))
  (: LEX1 EPLIST#)
  (LOOP
    ((ATOM LEX1))
    (((NOT (EQ (FIRST LEX2) 0)) (PUSH (* (FIRST LEX2) (PROLONG (FIRST LEX1))) LEX3)))
    (POP LEX1)
    (POP LEX2))
  (BALSUM# LEX3)))

% The prolongation coefficient of U(i, J). %
PUTD (ZETA (FUNCTION LEX1 (ZET (FIRST LEX1) (REST LEX1))))
% The total derivative by the k-th variable (EX3, the variable itself)    %
% of a function of the variables and the U(l). %
% EX1 is the function and EX2 is k, LEX1 the terms made and EX4 the       %
% number l of the U(l).                                                   %
PUTD (DK# (FUNCTION (EX1 EX2 EX3 LEX1 EX4)
  ((NUMBER EX1) 0)
  (: LEX1 (LIST (DIFSUM# EX1 EX3)))
  (: EX4 1)
  (LOOP
    ((< NDEP# EX4))
    (PUSH (* (LIST (' U) EX4 EX2) (DIFSUM# EX1 (LIST (' U) EX4))) LEX1)
    (: EX4 (+ EX4 1)))
  (BALSUM# (REVERSE LEX1))))
% The derivative of a sum term by term, the terms added in balance. EX1  %
% is the sum and EX2 the variable, LEX1 its terms still to do and LEX2   %
% their derivatives.                                                     %
PUTD (DIFSUM# (FUNCTION (EX1 EX2 LEX1 LEX2)
  ((NOT (SUM EX1)) (DIF EX1 EX2))
  (: LEX1 (REST EX1))
  (LOOP
    ((ATOM LEX1))
    (PUSH (DIF (POP LEX1) EX2) LEX2))
  (BALSUM# LEX2)))
% ZET: zeta(i, J) = D_k zeta(i, J') - sum over j of U(i, J' + j) D_k xi_j, %
% with k the last index of J and zeta(i, ()) = eta_i. Remembered in       %
% ZCACHE# for the equation being prolonged.                               %
% EX1 is i and LEX1 is J, EX2 the key (i . J) of ZCACHE# and EX3 its entry %
% there, EX4 is k and EX5 its variable, LEX2 is J', EX6 zeta(i, J') and    %
% then j and the result, LEX3 the terms made.                              %
PUTD (ZET (FUNCTION (EX1 LEX1 EX2 EX3 LEX2 LEX3 EX4 EX5 EX6)
  ((NOT (COUNTOK# EX1)) FALSE)
  ((ATOM LEX1) (EVCOMPRESS (LIST (' UUU) EX1)))
  ((NOT (INDICES# LEX1)) FALSE)
  (: EX2 (ADJOIN EX1 LEX1))
  ((: EX3 (ASSOC EX2 ZCACHE#)) (REST EX3))
  (: EX4 (FIRST (LASTNODE LEX1)))
  (: LEX2 (REVERSE (REST (REVERSE LEX1))))
  (: EX5 (GETNTH XLIST# EX4))
  (: EX6 (COND ((ATOM LEX2) (EVCOMPRESS (LIST (' UUU) EX1))) ((ZET EX1 LEX2))))
  (: LEX3 (LIST (DK# EX6 EX4 EX5)))
  (: EX6 1)
  (LOOP
    ((< NIND# EX6))
    (PUSH (* -1 (ADJOIN (' U) (ADJOIN EX1 (INSERTL# EX6 LEX2))) (DK# (EVCOMPRESS (LIST (' XXX) EX6)) EX4 EX5)) LEX3)
    (: EX6 (+ EX6 1)))
  (: EX6 (BALSUM# (REVERSE LEX3)))
  (: ZCACHE# (ADJOIN (ADJOIN EX2 EX6) ZCACHE#))
  EX6))
EVAL ((: ZCACHE# FALSE))
% Whether a list holds only indices from 1 to NIND#. %
PUTD (INDICES# (FUNCTION (LEX1)
  (LOOP
    ((ATOM LEX1) TRUE)
    ((NOT (AND (INTEGER (FIRST LEX1)) (POSITIVE (FIRST LEX1)) (NOT (< NIND# (FIRST LEX1))))) FALSE)
    (POP LEX1))))

% The highest power of a derivative in the terms of B#. EX1 is the       %
% derivative and EX2 the highest power so far, LEX1 the terms of B#      %
% still to do, LEX2 the factors of the current one and EX3 the current   %
% factor and then its power.                                             %
PUTD (HPB (FUNCTION (EX1 LEX1 LEX2 EX2 EX3)
  (: EX2 0)
  (: LEX1 (LISTSUM B#))
  (LOOP
    ((ATOM LEX1) EX2)
    (: LEX2 (LISTPROD (POP LEX1)))
    (LOOP
      ((ATOM LEX2))
      (: EX3 (POP LEX2))
      (: EX3 (COND
        ((= EX3 EX1) 1)
        ((AND (POWER EX3) (= (SECOND EX3) EX1) (INTEGER (THIRD EX3))) (THIRD EX3))
        (TRUE 0)))
      (((< EX2 EX3) (: EX2 EX3)))))))

% SUBB#: B# with the derivative d of equation k replaced by r/c, where   %
% the equation reads c*d - r. When c is not a unit every term is first  %
% multiplied by c^h (h the highest power of d), so that no denominator  %
% arises: B# as a whole is multiplied by that non-zero factor.           %
% EX1 is k (then a term of B#), EX2 is d and EX3 the equation (then the  %
% multiplier c^h), EX4 is r and EX5 is c, EX6 is h, EX7 is TRUE when c   %
% is a unit, LEX1 the terms still to do and LEX2 the terms made.         %
PUTD (SUBB# (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 LEX1 LEX2 EX7)
  (: EX2 (DVOF# (GETNTH (REST DV#) EX1)))
  (: EX3 (GETNTH (REST DE#) EX1))
  ((FREE B# EX2) B#)
  (: EX4 (- (EVSUB EX3 EX2 0)))
  (: EX5 (EVSUB (+ EX3 EX4) EX2 1))
  (: EX6 (HPB EX2))
  (: LEX1 (LISTSUM B#))
  (: EX7 (OR (EQ EX5 1) (EQ EX5 -1)))
  (: EX3 (COND (EX7 1) ((^ EX5 EX6))))
  % a term free of d is only multiplied by c^h %
  (LOOP
    ((ATOM LEX1))
    (: EX1 (POP LEX1))
    (COND
      ((FREE EX1 EX2) (((NOT EX7) (: EX1 (* EX1 EX3)))))
      (EX7 (: EX1 (EVSUB EX1 EX2 (* EX4 EX5))))
      (TRUE
        (: EX1 (EVSUB (* EX1 (^ (' BOT#) EX6)) EX2 (/ (' RHS#) (' BOT#))))
        (: EX1 (EVAL (SUB (SUB EX1 (' RHS#) EX4) (' BOT#) EX5)))))
    (PUSH EX1 LEX2))
  (BALSUM# (REVERSE LEX2))))

% The first U form with an index, depth first and left to right. %
PUTD (FINDU (FUNCTION (EX1)
  ((ATOM EX1) FALSE)
  ((AND (UFORM# EX1) (NOT (ATOM (RREST EX1)))) EX1)
  (LOOP
    ((ATOM EX1) FALSE)
    ((FINDU (FIRST EX1)))
    (: EX1 (REST EX1)))))

% SPLIT: the coefficients of every monomial in the free derivatives of   %
% B# go onto A#. The part free of the first derivative met and the part  %
% divided by it are split in turn, the smaller by recursion.             %
% EX1 is the derivative split by, LEX1 the terms of B# still to sort and %
% EX2 the current one, LEX2 the part free of the derivative and LEX3 the %
% part divided by it.                                                    %
PUTD (SPLIT (FUNCTION (EX1 LEX1 LEX2 LEX3 EX2)
  (LOOP
    ((NOT (: EX1 (FINDU B#)))
      ((EQ B# 0))
      ((OR (IDENTITY ISC#) (NOT SCUT#) (NOT (OR (MEMBER B# A#) (MEMBER (- B#) A#))))
        (((IDENTITY LOOKDF#) (NEWLINE) (PRTMATH B#)))
        (PUSH B# A#)))
    (((NOT (MEMBER EX1 P#)) (PUSH EX1 P#)))
    (: LEX1 (LISTSUM B#))
    (: LEX2 FALSE)
    (: LEX3 FALSE)
    (LOOP
      ((ATOM LEX1))
      (: EX2 (POP LEX1))
      (COND
        ((OR (FREE EX2 EX1) (NOT (FREE (DEN EX2) EX1))) (PUSH EX2 LEX2))
        ((PUSH (/ EX2 EX1) LEX3))))
    % d only in denominators: the rest cannot be split %
    ((ATOM LEX3) (PUSH B# A#))
    (: LEX2 (MKSUM (REVERSE LEX2)))
    (: LEX3 (MKSUM (REVERSE LEX3)))
    (COND
      ((< (NTERMS# LEX3) (NTERMS# LEX2)) (: B# LEX3) (SPLIT) (: B# LEX2))
      (TRUE (: B# LEX2) (SPLIT) (: B# LEX3))))))

% Replacement and re-evaluation over A# (the marker stays). EX2 replaces %
% EX1 throughout A#; LEX1 holds the equations still to do and LEX2 those %
% done, last first.                                                      %
PUTD (SUBA# (FUNCTION (EX1 EX2 LEX1 LEX2)
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1))
    (PUSH (SUB (POP LEX1) EX1 EX2) LEX2))
  (: A# (REVERSE LEX2))))
PUTD (EVA# (FUNCTION (LEX1 LEX2 EX1)
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1))
    (: EX1 (POP LEX1))
    (PUSH (COND ((EQ EX1 (' {)) EX1) ((EVAL EX1))) LEX2))
  (: A# (REVERSE LEX2))))
PUTD (UNZA# (FUNCTION (LEX1 LEX2 EX1)
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1))
    (: EX1 (POP LEX1))
    (((NOT (EQ EX1 0)) (PUSH EX1 LEX2))))
  (: A# (REVERSE LEX2))
  (SA#)))

% The variables (symbols U1 ... and X1 ...) an infinitesimal still       %
% depends on, in EPLIST# order. %
% EX1 is the infinitesimal, LEX1 walks EPLIST# and EX2 the current       %
% variable, LEX2 the variables found, last first.                        %
PUTD (SLIML (FUNCTION (EX1 LEX1 LEX2 EX2)
  (: LEX1 EPLIST#)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (: EX2 (POP LEX1))
    (((EQ (GET EX1 EX2) (' DEPENDS))
       (PUSH (COND ((ATOM EX2) EX2) ((COMPRESS EX2))) LEX2))))))
% A single-term equation with a first derivative of an infinitesimal as  %
% a factor: that factor, else FALSE. %
PUTD (SLIMF# (FUNCTION (EX1 LEX1 EX2)
  (: LEX1 (LISTPROD# EX1))
  (LOOP
    ((ATOM LEX1) FALSE)
    (: EX2 (POP LEX1))
    ((AND (NOT (FREE EX2 (' DIF))) (NOT (ATOM EX2)) (EQ (FIRST EX2) (' DIF)) (INFSYM# (SECOND EX2)))
      ((EQ (LENGTH EX2) 3) EX2)
      FALSE))))
PUTD (INFSYM# (FUNCTION (EX1)
  (AND (NAME EX1) (OR (EQ (SUBSTRING EX1 1 3) (' UUU)) (EQ (SUBSTRING EX1 1 3) (' XXX))))))
% SLIMA: an equation that is one derivative of an infinitesimal times     %
% factors free of the unknowns says that it does not depend on that       %
% variable: the dependency goes, A# is evaluated again, until no change.  %
% In a pass LEX1 holds the equations still to look at, EX1 the current    %
% one evaluated and EX2 its derivative factor, EX3 TRUE when a dependency %
% went.                                                                   %
PUTD (SLIMA (FUNCTION (EX1 EX2 LEX1 EX3)
  ((NOT SCUT#) FALSE)
  ((IDENTITY ISC#) FALSE)
  (LOOP
    (: EX3 FALSE)
    (: LEX1 A#)
    (LOOP
      ((ATOM LEX1))
      (: EX1 (EVAL (POP LEX1)))
      (((AND (NOT (SUM EX1)) (NOT (FREE EX1 (' DIF))) (: EX2 (SLIMF# EX1)))
         (PUT (SECOND EX2) (THIRD EX2) FALSE)
         (: EX3 TRUE))))
    ((NOT EX3) TRUE)
    (EVA#)
    (UNZA#))))

% A new arbitrary function of the variables, numbered by NF#. %
PUTD (NEWF# (FUNCTION (LEX1)
  (: NF# (+ NF# 1))
  (ADJOIN (' F#) (ADJOIN NF# LEX1))))

% The variables of UXLIST# that occur in an expression. %
PUTD (VARSIN# (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 UXLIST#)
  (LOOP
    ((ATOM LEX1) (REVERSE LEX2))
    (((NOT (FREE EX1 (FIRST LEX1))) (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))))
% Whether every term of an expression has an integer denominator. %
PUTD (INTDEN# (FUNCTION (EX1 LEX1)
  (: LEX1 (LISTSUM EX1))
  (LOOP
    ((ATOM LEX1) TRUE)
    ((NOT (INTEGER (DEN (POP LEX1)))) FALSE))))
% An answer equation after the substitution: its right side over the    %
% coefficient of the dummy unknown F#(0), normalized by UNFAC. %
% EX1 is the answer equation, EX2 is v and EX3 is e, EX4 its right side %
% normalized with the dummy unknown F#(0), EX5 the coefficient of       %
% F#(0).                                                                %
PUTD (EVSANS# (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  (: EX1 (EVSUB EX1 EX2 EX3))
  (((NOT (FREE EX1 (' #E))) (: EX1 (BASEXP# EX1 (- BASEXP)))))
  (: EX1 (SQTRG EX1))
  ((IDENTITY ISC#) EX1)
  ((NOT FACANS#) EX1)
  ((NOT (EQUATION EX1)) EX1)
  ((INTDEN# (THIRD EX1)) EX1)
  (: EX4 (UNFAC (+ (THIRD EX1) (LIST (' F#) 0))))
  % the coefficient leaves out the part free of every unknown %
  (: EX5 (- (COEF# EX4 (LIST (' F#) 0)) (EVAL (SUB EX4 (' F#) (' NULF#)))))
  ((EQ EX5 0) EX1)
  (LIST (' ==) (SECOND EX1) (/ (EVSUB EX4 (LIST (' F#) 0) 0) EX5))))
% EVSA#: v := e throughout A#, every changed equation normalized, a sum  %
% in e's denominator cleared (it waits as BOT#(w...) meanwhile), zeros    %
% dropped. With v = e = F# a pure normalization pass.                     %
% EX1 is v and EX2 is e, EX3 e expanded and EX4 its denominator, EX5 the  %
% stand-in BOT#(w...) and EX6 the e with it, LEX1 the equations still to  %
% do and EX7 the current one, LEX2 those done, last first.                %
PUTD (EVSA# (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 LEX1 LEX2 EX7)
  (: EX3 (EXPAND EX2))
  (: EX4 (DEN EX3))
  (((SUM EX4)
     (: EX5 (ADJOIN (' BOT#) (VARSIN# EX4)))
     (: EX6 (/ (NUM EX3) EX5))))
  (: LEX1 A#)
  (LOOP
    ((ATOM LEX1))
    (: EX7 (POP LEX1))
    (COND
      ((EQ EX7 0))
      ((FREE EX7 EX1) (PUSH EX7 LEX2))
      ((EQUATION EX7) (PUSH (EVSANS# EX7 EX1 EX2) LEX2))
      ((NOT EX6)
        (: EX7 (UNFAC (SUB EX7 EX1 EX2)))
        (((NOT (EQ EX7 0)) (PUSH EX7 LEX2))))
      (TRUE
        (: EX7 (UNFAC (SUB (NUM (EXPD (SUB EX7 EX1 EX6))) EX5 EX4)))
        (((NOT (EQ EX7 0)) (PUSH EX7 LEX2))))))
  (: A# (REVERSE LEX2))
  TRUE))

% DOSORT: exchange passes over A# until none exchanges: single terms     %
% first, lower derivatives before higher ones, then by number of terms;  %
% duplicates go; answer equations stay at the end. %
% LEX1 holds the equations, LEX2 those placed in a pass, last first, EX1 %
% the one carried along and EX2 the next, EX4 what SORTCMP# says of      %
% them, EX3 TRUE when the pass exchanged a pair.                         %
PUTD (DOSORT (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 EX4)
  (: LEX1 (COND ((AND (NOT (ATOM A#)) (EQ (FIRST A#) (' {))) (REST A#)) (A#)))
  (LOOP
    (: EX3 FALSE)
    (: LEX2 FALSE)
    (((NOT (ATOM LEX1))
       (: EX1 (POP LEX1))
       (LOOP
         ((ATOM LEX1))
         (: EX2 (POP LEX1))
         (: EX4 (SORTCMP# EX1 EX2))
         (COND
           ((EQ EX4 (' KEEP)) (PUSH EX1 LEX2) (: EX1 EX2))
           ((EQ EX4 (' SWAP)) (PUSH EX2 LEX2) (: EX3 TRUE))))
       (PUSH EX1 LEX2)))
    (: LEX1 (REVERSE LEX2))
    ((NOT EX3)))
  (: A# (ADJOIN (' {) LEX1))))
% The order of two neighbours: KEEP, SWAP, or DROP (b equals a). EX1 and %
% EX2 are a and b, EX3 and EX4 their numbers of terms, then their        %
% lengths, then their last elements.                                     %
PUTD (SORTCMP# (FUNCTION (EX1 EX2 EX3 EX4)
  ((EQUATION EX2) (' KEEP))
  (: EX3 (NTERMS# EX1))
  (: EX4 (NTERMS# EX2))
  ((< EX3 EX4) (' KEEP))
  ((< EX4 EX3) (' SWAP))
  ((= EX1 EX2) (' DROP))
  ((OR (< 1 EX3) (IDENTITY ISC#)) (' KEEP))
  (: EX3 (COND ((ATOM EX1) 1) ((LENGTH EX1))))
  (: EX4 (COND ((ATOM EX2) 1) ((LENGTH EX2))))
  ((< EX3 EX4) (' KEEP))
  ((< EX4 EX3) (' SWAP))
  ((ATOM EX1) (' KEEP))
  (: EX3 (FIRST (LASTNODE EX1)))
  (: EX4 (FIRST (LASTNODE EX2)))
  ((AND (INTEGER EX3) (INTEGER EX4)) ((< EX4 EX3) (' SWAP)) (' KEEP))
  ((INTEGER EX4) (' SWAP))
  (' KEEP)))

% SPECDIF: a derivative by x in which the infinitesimals still unknown   %
% (UUUXXX#) are differentiated through U(1) ... U(q) as well. Only for   %
% the run state of an ISC# run. %
% EX1 is the expression and EX2 is x, LEX1 the terms made for a name or  %
% a DIF form, EX3 the number of the U and EX4 is not used; EX3 also      %
% holds the rest of a product.                                           %
PUTD (SPECDIF (FUNCTION (EX1 EX2 LEX1 EX3 EX4)
  ((NOT (AND (INTEGER NIND#) (INTEGER NDEP#) (IDENTITY ISC#))) FALSE)
  ((NOT (MEMBER EX2 XLIST#)) (DIF EX1 EX2))
  ((SPECFREE# EX1) (DIF EX1 EX2))
  ((OR (NAME EX1) (EQ (FIRST EX1) (' DIF)))
    (: LEX1 (LIST (DIF EX1 EX2)))
    (: EX3 1)
    (LOOP
      ((< NDEP# EX3))
      (PUSH (* (DIF EX1 (LIST (' U) EX3)) (DIF (LIST (' U) EX3) EX2)) LEX1)
      (: EX3 (+ EX3 1)))
    (BALSUM# LEX1))
  ((SUM EX1) (+ (SPECDIF (SECOND EX1) EX2) (SPECDIF (MKSUM (RREST EX1)) EX2)))
  ((PRODUCT EX1)
    (: EX3 (MKPROD (RREST EX1)))
    (+ (* (SPECDIF (SECOND EX1) EX2) EX3) (* (SECOND EX1) (SPECDIF EX3 EX2))))
  ((AND (POWER EX1) (SPECFREE# (THIRD EX1)))
    (* (THIRD EX1) (^ (SECOND EX1) (- (THIRD EX1) 1)) (SPECDIF (SECOND EX1) EX2)))
  (DIF EX1 EX2)))
PUTD (SPECFREE# (FUNCTION (EX1 LEX1)
  (: LEX1 UUUXXX#)
  (LOOP
    ((ATOM LEX1) TRUE)
    ((NOT (FREE EX1 (POP LEX1))) FALSE))))

% The determining equations of equation k (step 7 of DOKAI). %
PUTD (CLEARDEN# (FUNCTION (LEX1)
  (: LEX1 (LISTSUM B#))
  (LOOP
    ((ATOM LEX1))
    ((NOT (EQ (DEN (FIRST LEX1)) 1)) (: B# (EVAL (NUM (EXPD B#)))))
    (POP LEX1))))
PUTD (LOOKB# (FUNCTION ()
  (((IDENTITY LOOKDF#) (NEWLINE) (PRTMATH B#) (NEWLINE)))))
PUTD (DETEQS# (FUNCTION (EX1 LEX1 EX2)
  (: LEX1 A#)
  (: A# FALSE)
  (: P# FALSE)
  (: ZCACHE# FALSE)
  (: B# (PROLONG (GETNTH (REST DE#) EX1)))
  (: B# (SUB (NUM (EXPAND B#)) (' ZT) (' ZETA)))
  (: B# (EVSUM B#))
  (: ZCACHE# FALSE)
  (CLEARDEN#)
  (PRINT (LIST (NTERMS# B#)))
  (LOOKB#)
  (: EX2 1)
  (LOOP
    ((< NEQ# EX2))
    (: B# (SUBB# EX2))
    (: EX2 (+ EX2 1)))
  (CLEARDEN#)
  (PRINT (LIST (NTERMS# B#)))
  (LOOKB#)
  (: A# LEX1)
  (SPLIT)
  (((IDENTITY PROL#) (NEWLINE) (PRTMATH (ADJOIN (' [) (REVERSE P#))) (NEWLINE)))
  (: B# FALSE)
  (: P# FALSE)
  (SLIMA)
  (PRINT (LIST (LEN# A#) (KTERM A#)))
  (NEWLINE)))
PUTD (LEN# (FUNCTION (LEX1 EX1)
  (: EX1 0)
  (LOOP
    ((ATOM LEX1) EX1)
    (: EX1 (+ EX1 1))
    (POP LEX1))))
STOPLOAD FALSE
