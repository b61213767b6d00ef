% Ordinary differential equations: SOLDE classifies an equation by the
  order of its highest derivative and tries the methods of the lists ODE1,
  ODE1DEG1, ODEN, ODENDEG1 and EXACT in their order. Load through DRIVER
  after solve.lsp.
  While a method works, the derivative is the symbol #D (for second order
  the first derivative #D1), the unknown #UNK and the independent variable
  INDET; #DUM is a dummy variable. A first-order method receives the right
  side f of #D = f and returns a list of solutions, each explicit
  (== #UNK v) or implicit (== G c), with one new arbitrary constant, or
  FALSE. Locals are EX.. and LEX.. only. %

EVAL ((: ODE1 (' (ODE1DEG1 ELIMDEP))))
EVAL ((: ODE1DEG1 (' (SEP BERN HOM1 EXACT RICCATI GENHOM LINCCARG GENLINFRAC))))
EVAL ((: ODEN (' (NODEP ODENDEG1 NOINDEP HOMNINF))))
EVAL ((: ODENDEG1 (' (LIOUVILLE EXACTN LIN2))))
EVAL ((: EXACT (' (JACOBIFAC INDEPIFAC DEPIFAC PWRPRDIFAC HOMIFAC))))
% Set while ELIMDEP works, so that it runs once per nested call. %
EVAL ((: ELIMDEP FALSE))
% The methods that found solutions, the last first (for the curious). %
EVAL ((: #SOLVEDBY FALSE))
% Set when an integral of the last solution stayed undone. %
EVAL ((: #DEFINT FALSE))

% SOLDE: the solution column of a differential equation for the function
  EX2 (UNK) of the variable of its highest derivative. %
PUTD (SOLDE (FUNCTION (EX1 UNK INDET ORDER LNABS INTGTD EX2 LEX1)
  ((EQUATION EX1) (SOLDE (- (SECOND EX1) (THIRD EX1)) UNK))
  (: EX2 (HIGHDIF EX1 UNK))
  ((NOT EX2) (LIST (' ==) EX1 0))
  (: INDET (THIRD EX2))
  (: ORDER (#DIFORDER EX2))
  (: INTGTD TRUE)
  (: LEX1 (COND ((EQ ORDER 1) (#ODE1 EX1 EX2)) ((#ODEN EX1 EX2))))
  ((NOT LEX1) (LIST (' "{") (LIST (' ==) EX1 0)))
  (ADJOIN (' "{") (#TRGTIDY LEX1))))

% The solutions LEX1 with c*COS(u)^2 + c*SIN(u)^2 in a sum on either side
  collected into c, while TRGSQ is a number (TRGSQ: FALSE$ leaves them).
  Variation of constants leaves such pairs. LEX2 the solutions done. %
PUTD (#TRGTIDY (FUNCTION (LEX1 LEX2 EX1)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (: EX1 (POP LEX1))
    (((EQUATION EX1) (: EX1 (LIST (' ==) (#TRGPAIRS (SECOND EX1)) (#TRGPAIRS (THIRD EX1))))))
    (PUSH EX1 LEX2))))
% EX1 with one such pair collected, again until none is left. EX2 is a
  term and LEX2 what #COSSQ makes of it. %
PUTD (#TRGPAIRS (FUNCTION (EX1 LEX1 EX2 LEX2)
  ((NOT (AND (NUMBER TRGSQ) (SUM EX1))) EX1)
  (: LEX1 (REST EX1))
  (LOOP
    ((EMPTY LEX1) EX1)
    (: EX2 (POP LEX1))
    (: LEX2 (#COSSQ EX2))
    ((AND LEX2 (MEMBER (SECOND LEX2) (REST EX1)))
      (#TRGPAIRS (+ (- (- EX1 EX2) (SECOND LEX2)) (FIRST LEX2)))))))
% For a term EX1 = c*COS(u)^2, the list (c c*SIN(u)^2), else FALSE. EX2
  is a factor, EX3 its base, LEX1 the factors still to look at. %
PUTD (#COSSQ (FUNCTION (EX1 EX2 EX3 LEX1)
  (: LEX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX2 (POP LEX1))
    ((AND (POWER EX2) (EQ (THIRD EX2) 2) (NOT (ATOM (: EX3 (SECOND EX2)))) (EQ (FIRST EX3) (' COS)) (EMPTY (RREST EX3)))
      (: EX1 (/ EX1 EX2))
      (LIST EX1 (* EX1 (^ (LIST (' SIN) (SECOND EX3)) 2)))))))

% HIGHDIF: the derivative of EX2 of highest order in EX1, FALSE when there
  is none. A derivative in more than one variable does not count. EX3 is
  the highest derivative found so far and EX4 the one found in the current
  element. %
PUTD (HIGHDIF (FUNCTION (EX1 EX2 EX3 EX4)
  ((ATOM EX1) FALSE)
  ((AND (EQ (FIRST EX1) (' DIF)) (EQ (SECOND EX1) EX2))
    ((OR (EMPTY (RRREST EX1)) (AND (INTEGER (FIRST (RRREST EX1))) (EMPTY (REST (RRREST EX1))))) EX1)
    FALSE)
  (LOOP
    ((ATOM EX1) EX3)
    (: EX4 (HIGHDIF (POP EX1) EX2))
    (((AND EX4 (OR (NOT EX3) (< (#DIFORDER EX3) (#DIFORDER EX4)))) (: EX3 EX4))))))

PUTD (#DIFORDER (FUNCTION (EX1) ((EMPTY (RRREST EX1)) 1) (FIRST (RRREST EX1))))

% The derivative of order EX1 of UNK as a form. %
PUTD (#SOLDIFFORM (FUNCTION (EX1 EX2)
  ((ZERO EX1) EX2)
  ((EQ EX1 1) (LIST (' DIF) EX2 INDET))
  (LIST (' DIF) EX2 INDET EX1)))

% The derivative of order EX1 of UNK replaced by EX2 in EX3. %
PUTD (#SUBDIF (FUNCTION (EX3 EX1 EX2) (SUB EX3 (#SOLDIFFORM EX1 UNK) EX2)))

% Running a method: a division by zero or an ERRBREAK abandons it quietly
  (FALSE), and the constants it numbered are given back. A solution that
  still holds an undone integral counts only when nothing better comes.
  EX1 is the method and EX2 the equation, EX3 the method's answer (#FAILED
  while none came) and EX4 the constant counter before it ran. %
PUTD (#TRY (FUNCTION (EX1 EX2 ZEROBREAK ASKUSER EX3 EX4)
  (: EX4 #ARB)
  (: EX3 (' #FAILED))
  (CATCH (' ERRBREAK) (CATCH (' ZEROBREAK) (: EX3 (APPLY EX1 (LIST EX2)))))
  (((OR (EQ EX3 (' #FAILED)) (EMPTY EX3)) (: #ARB EX4) (: EX3 FALSE)))
  EX3))

PUTD (ERRBREAK (FUNCTION (EX1) (THROW (' ERRBREAK) EX1)))

% The methods of the list LEX1 tried on EX1 in order; with FIRSTENOUGH
  set the first that solves without an undone integral ends the search.
  LEX3 keeps the first solutions with undone integrals, EX5 the constant
  counter after them. LEX2 collects the solutions, EX3 is the current
  method, EX4 the constant counter before it and EX2 its answer. %
PUTD (#METHODS (FUNCTION (LEX1 EX1 LEX2 LEX3 EX2 EX3 EX4 EX5)
  (LOOP
    ((EMPTY LEX1)
      ((IDENTITY LEX2) LEX2)
      (((IDENTITY EX5) (: #ARB EX5)))
      LEX3)
    (: EX3 (POP LEX1))
    (: EX4 #ARB)
    (: EX2 (#TRY EX3 EX1))
    (((IDENTITY EX2)
       (COND
         % the constants of a solution kept in reserve are given back until
           it is taken %
         ((#HASDEFINT EX2) (((NOT LEX3) (: LEX3 EX2) (: EX5 #ARB))) (: #ARB EX4))
         (TRUE (: LEX2 (APPEND LEX2 EX2)) (PUSH EX3 #SOLVEDBY)))))
    ((AND LEX2 FIRSTENOUGH) LEX2))))

PUTD (#HASDEFINT (FUNCTION (EX1)
  ((ATOM EX1) FALSE)
  ((EQ (FIRST EX1) (' DEFINT)))
  (LOOP
    ((ATOM EX1) FALSE)
    ((#HASDEFINT (POP EX1))))))

PUTD (#UNDONEINT (FUNCTION (EX1)
  ((ATOM EX1) FALSE)
  ((EQ (FIRST EX1) (' INT)))
  (LOOP
    ((ATOM EX1) FALSE)
    ((#UNDONEINT (POP EX1))))))

% An antiderivative; one that stays undone carries DEFINT forms. The
  integrand is tried as it is, over a common denominator and factored,
  and expanded. %
PUTD (#INTEG (FUNCTION (EX1 EX2 EX3)
  (: EX3 (INT EX1 EX2))
  ((NOT (#UNDONEINT EX3)) EX3)
  (: EX3 (INT (FCTR (EXPD EX1)) EX2))
  ((NOT (#UNDONEINT EX3)) EX3)
  (: EX3 (INT (EXPAND EX1) EX2))
  ((NOT (#UNDONEINT EX3)) EX3)
  (: EX3 (INT EX1 EX2))
  (: #DEFINT TRUE)
  (#DEFINTS EX3)))

PUTD (#DEFINTS (FUNCTION (EX1)
  ((ATOM EX1) EX1)
  ((EQ (FIRST EX1) (' INT)) (ADJOIN (' DEFINT) (REST EX1)))
  (ADJOIN (#DEFINTS (FIRST EX1)) (#DEFINTS (REST EX1)))))

% Is EX1 free of the variable and of the unknown? %
PUTD (#CONST (FUNCTION (EX1) (AND (FREE EX1 INDET) (FREE EX1 (' #UNK)))))

% A new constant. %
PUTD (#C (FUNCTION () (ARB)))

% An implicit solution G = c, made explicit when SOLVE solves it for the
  unknown. %
PUTD (#IMPLICIT (FUNCTION (EX1) (#EXPLICIT (LIST (' ==) EX1 (#C)))))

PUTD (#EXPLICIT (FUNCTION (EX1 UNK LEX1)
  (: UNK (' #UNK))
  ((AND (EQ (SECOND EX1) UNK) (FREE (THIRD EX1) UNK)) (LIST EX1))
  ((#HASDEFINT EX1) (LIST EX1))
  (: LEX1 (SOLEXP (- (SECOND EX1) (THIRD EX1)) LOGEXPD TRGEXPD TRGSQ))
  ((OR (EMPTY LEX1) (#UNSOLVED LEX1)) (LIST EX1))
  LEX1))

% First order. EX2 is the derivative; solutions come back in UNK. %
PUTD (#ODE1 (FUNCTION (EX1 EX2 LEX1)
  (: EX1 (EVAL (SUB (SUB EX1 EX2 (' #D)) UNK (' #UNK))))
  (: LEX1 (#METHODS ODE1 EX1))
  (SUB LEX1 (' #UNK) UNK)))

% ODE1DEG1: the equation solved for the derivative, each explicit form
  #D = f tried by the methods of ODE1DEG1. EX1 is the equation, LEX1 its
  forms solved for the derivative still to try and EX2 the current one,
  LEX2 the solutions. %
PUTD (ODE1DEG1 (FUNCTION (EX1 LEX1 LEX2 EX2)
  (: LEX1 (REST (SOLVE EX1 (' #D))))
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: EX2 (POP LEX1))
    (((AND (EQ (SECOND EX2) (' #D)) (FREE (THIRD EX2) (' #D)))
       (: LEX2 (APPEND LEX2 (#METHODS ODE1DEG1 (THIRD EX2)))))))))

% SEP: f = X(x)*Y(u). The factors of f as it stands and of its FCTR are
  split into those free of the unknown and those free of the variable. %
PUTD (SEP (FUNCTION (EX1 LEX1)
  ((FREE EX1 (' #UNK)) (LIST (LIST (' ==) (' #UNK) (+ (#INTEG EX1 INDET) (#C)))))
  (: LEX1 (OR (#SEPARATE EX1) (#SEPARATE (FCTR EX1))))
  ((NOT LEX1) FALSE)
  (#IMPLICIT (- (#INTEG (/ 1 (REST LEX1)) (' #UNK)) (#INTEG (FIRST LEX1) INDET)))))

% (X . Y) with EX1 = X*Y, or FALSE. LEX1 holds the factors still to sort
  and EX2 the current one, LEX2 and LEX3 those free of the unknown and of
  the variable (LEX2 FAIL for a factor that is neither). %
PUTD (#SEPARATE (FUNCTION (EX1 LEX1 LEX2 LEX3 EX2)
  (: LEX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY LEX1) (ADJOIN (MKPROD (REVERSE LEX2)) (MKPROD (REVERSE LEX3))))
    (: EX2 (POP LEX1))
    (COND
      ((FREE EX2 (' #UNK)) (PUSH EX2 LEX2))
      ((FREE EX2 INDET) (PUSH EX2 LEX3))
      (TRUE (: LEX1 FALSE) (: LEX2 (' FAIL))))
    ((EQ LEX2 (' FAIL)) FALSE))))

% The terms of the expanded f by their power of the unknown: a list of
  (power . coefficient), FALSE when a term is not a coefficient times a
  NUMBER power of the unknown. EX1 is f and LEX1 its terms still to do,
  EX2 the current term and then its power of the unknown, EX3 the term's
  (kernel . coefficient), LEX2 the list made. %
PUTD (#UNKPOWERS (FUNCTION (EX1 LEX1 LEX2 EX2 EX3 UNK)
  (: UNK (' #UNK))
  (: LEX1 (LISTSUM (EXPAND EX1)))
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: EX2 (POP LEX1))
    (: EX3 (COND ((FREE EX2 UNK) (ADJOIN 1 EX2)) ((#KERNSPLIT EX2))))
    (: EX2 (FIRST EX3))
    (COND
      ((EQ EX2 1) (: EX2 0))
      ((EQ EX2 UNK) (: EX2 1))
      ((AND (POWER EX2) (EQ (SECOND EX2) UNK) (NUMBER (THIRD EX2))) (: EX2 (THIRD EX2)))
      (TRUE (: EX2 FALSE)))
    ((NOT EX2) FALSE)
    ((NOT (FREE (REST EX3) UNK)) FALSE)
    (: LEX2 (#ADDPOWER LEX2 EX2 (REST EX3))))))

% The coefficient EX2 of the power EX1 added into the list LEX1; LEX2 is
  the power's entry there. %
PUTD (#ADDPOWER (FUNCTION (LEX1 EX1 EX2 LEX2)
  (: LEX2 (ASSOC EX1 LEX1))
  ((IDENTITY LEX2) (REPLACER LEX2 (+ (REST LEX2) EX2)) LEX1)
  (ADJOIN (ADJOIN EX1 EX2) LEX1)))

% The coefficient of the power EX1 in a list of #UNKPOWERS. %
PUTD (#POWCOEF (FUNCTION (LEX1 EX1) (: LEX1 (ASSOC EX1 LEX1)) ((IDENTITY LEX1) (REST LEX1)) 0))

% BERN: f = a*u + b*u^n; n = 0 is the linear equation. With v = u^(1-n)
  the equation is v' = (1-n)*(a*v + b). EX1 is f and LEX1 its #UNKPOWERS
  (then the linear equation's solution), EX2 is a, EX3 is n and EX4 is b. %
PUTD (BERN (FUNCTION (EX1 LEX1 EX2 EX3 EX4)
  (: LEX1 (#UNKPOWERS EX1))
  ((NOT LEX1) FALSE)
  (: EX2 (#POWCOEF LEX1 1))
  (: LEX1 (#DROPPOWER LEX1 1))
  ((NOT (EQ (LENGTH LEX1) 1)) FALSE)
  (: EX3 (FFIRST LEX1))
  (: EX4 (REST (FIRST LEX1)))
  ((ZERO EX3) (LIN1 EX2 EX4))
  (: LEX1 (LIN1 (* (- 1 EX3) EX2) (* (- 1 EX3) EX4)))
  (#EXPLICIT (LIST (' ==) (^ (' #UNK) (- 1 EX3)) (THIRD (FIRST LEX1))))))

PUTD (#DROPPOWER (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (((NOT (= (FFIRST LEX1) EX1)) (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))))

% LIN1: u' = a*u + b has u = e^A * (INT(b*e^(-A)) + c), A = INT(a). %
PUTD (LIN1 (FUNCTION (EX1 EX2 EX3)
  (: EX3 (#INTEG EX1 INDET))
  (LIST (LIST (' ==) (' #UNK) (* (^ (' #E) EX3) (+ (#INTEG (* EX2 (^ (' #E) (- EX3))) INDET) (#C)))))))

% HOM1: f(x, u) = g(u/x); with u = v*x, x*v' = g(v) - v. %
PUTD (HOM1 (FUNCTION (EX1 EX2)
  (: EX2 (FCTR (EVSUB EX1 (' #UNK) (* (' #DUM) INDET))))
  ((NOT (FREE EX2 INDET)) FALSE)
  (: EX2 (- EX2 (' #DUM)))
  ((ZERO (EXPD EX2)) (LIST (LIST (' ==) (' #UNK) (* (#C) INDET))))
  (#IMPLICIT (EVSUB (- (#INTEG (/ 1 EX2) (' #DUM)) (LN INDET)) (' #DUM) (/ (' #UNK) INDET)))))

% EXACT: u' = f as M dx + N du = 0 with M = -num(f), N = den(f); when it
  is not exact, the integrating factors of the list EXACT are tried. EX1
  is f, EX2 is M and EX3 is N, LEX1 the integrating factors still to try
  and EX4 the current one's answer. %
PUTD (EXACT (FUNCTION (EX1 EX2 EX3 LEX1 EX4)
  (: EX1 (EXPD EX1))
  (: EX2 (- (NUM EX1)))
  (: EX3 (DEN EX1))
  ((#ISEXACT EX2 EX3) (#POTENTIAL EX2 EX3))
  (: LEX1 EXACT)
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX4 (APPLY (POP LEX1) (LIST EX2 EX3)))
    ((AND EX4 (#ISEXACT (* EX4 EX2) (* EX4 EX3))) (#POTENTIAL (* EX4 EX2) (* EX4 EX3))))))

PUTD (#ISEXACT (FUNCTION (EX1 EX2) (ZERO (EXPD (- (DIF EX1 (' #UNK)) (DIF EX2 INDET))))))

% The potential F with F_x = M, F_u = N; the solution F = c. EX1 is M and
  EX2 is N, EX3 the integral of M in x and EX4 the part of N it leaves,
  which must be free of x. %
PUTD (#POTENTIAL (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 (#INTEG EX1 INDET))
  (: EX4 (FCTR (EXPD (- EX2 (DIF EX3 (' #UNK))))))
  ((NOT (FREE EX4 INDET)) FALSE)
  (#IMPLICIT (+ EX3 (#INTEG EX4 (' #UNK))))))

% (M_u - N_x) as a part of the factors below. %
PUTD (#MYNX (FUNCTION (EX1 EX2) (- (DIF EX1 (' #UNK)) (DIF EX2 INDET))))

% Integrating factors, given M and N: a factor or FALSE. JACOBIFAC: a
  function of z = x*u, when (M_u - N_x)/(u*N - x*M) is one. %
PUTD (JACOBIFAC (FUNCTION (EX1 EX2 EX3)
  (: EX3 (- (* (' #UNK) EX2) (* INDET EX1)))
  ((ZERO (EXPD EX3)) FALSE)
  (: EX3 (FCTR (EVSUB (/ (#MYNX EX1 EX2) EX3) (' #UNK) (/ (' #DUM) INDET))))
  ((NOT (FREE EX3 INDET)) FALSE)
  (EVSUB (^ (' #E) (#INTEG EX3 (' #DUM))) (' #DUM) (* INDET (' #UNK)))))

% INDEPIFAC: a function of x alone. %
PUTD (INDEPIFAC (FUNCTION (EX1 EX2 EX3)
  (: EX3 (FCTR (/ (#MYNX EX1 EX2) EX2)))
  ((NOT (FREE EX3 (' #UNK))) FALSE)
  (^ (' #E) (#INTEG EX3 INDET))))

% DEPIFAC: a function of the unknown alone. %
PUTD (DEPIFAC (FUNCTION (EX1 EX2 EX3)
  (: EX3 (FCTR (/ (- (#MYNX EX1 EX2)) EX1)))
  ((NOT (FREE EX3 INDET)) FALSE)
  (^ (' #E) (#INTEG EX3 (' #UNK)))))

% PWRPRDIFAC: x^a * u^b. Exactness asks x*u*(M_u - N_x) = a*u*N - b*x*M
  identically; two points give a and b (LINSOL2), EXACT checks them. EX3
  is x*u*(M_u - N_x), EX4 is u*N and EX5 is -x*M, LEX1 the (a . b) that
  LINSOL2 gives. EX1 and EX2 are M and N. %
PUTD (PWRPRDIFAC (FUNCTION (EX1 EX2 EX3 EX4 EX5 LEX1)
  (: EX3 (* INDET (' #UNK) (#MYNX EX1 EX2)))
  (: EX4 (* (' #UNK) EX2))
  (: EX5 (* -1 INDET EX1))
  (: LEX1 (LINSOL2
    (EVSUBN EX4 INDET 2 (' #UNK) 3) (EVSUBN EX5 INDET 2 (' #UNK) 3) (EVSUBN EX3 INDET 2 (' #UNK) 3)
    (EVSUBN EX4 INDET 5 (' #UNK) 7) (EVSUBN EX5 INDET 5 (' #UNK) 7) (EVSUBN EX3 INDET 5 (' #UNK) 7)))
  ((NOT LEX1) FALSE)
  ((AND (ZERO (FIRST LEX1)) (ZERO (REST LEX1))) FALSE)
  (* (^ INDET (FIRST LEX1)) (^ (' #UNK) (REST LEX1)))))

% HOMIFAC: 1/(x*M + u*N), for M and N homogeneous of one degree. %
PUTD (HOMIFAC (FUNCTION (EX1 EX2 EX3)
  (: EX3 (EXPD (+ (* INDET EX1) (* (' #UNK) EX2))))
  ((ZERO EX3) FALSE)
  (/ 1 EX3)))

% LINSOL2: (h . k) with a1*h + b1*k = c1, a2*h + b2*k = c2; FALSE when
  the determinant vanishes or is not a number-free of the variables. EX1,
  EX2 and EX3 are a1, b1 and c1, EX4, EX5 and EX6 are a2, b2 and c2, EX7
  the determinant. %
PUTD (LINSOL2 (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  (: EX7 (EXPD (- (* EX1 EX5) (* EX4 EX2))))
  ((ZERO EX7) FALSE)
  (ADJOIN (EXPD (/ (- (* EX3 EX5) (* EX6 EX2)) EX7)) (EXPD (/ (- (* EX1 EX6) (* EX4 EX3)) EX7)))))

% RICCATI: f = a*u^2 + b*u + c with coefficients polynomial in x. A
  polynomial particular solution u1 (RICPARTICS) gives u = u1 + 1/v with
  v' = -(2*a*u1 + b)*v - a. EX1 is f and LEX1 its #UNKPOWERS (then the
  solution for v), EX2, EX3 and EX4 are a, b and c, EX5 the particular
  solution u1. %
PUTD (RICCATI (FUNCTION (EX1 LEX1 EX2 EX3 EX4 EX5)
  (: LEX1 (#UNKPOWERS EX1))
  ((NOT LEX1) FALSE)
  (: EX2 (#POWCOEF LEX1 2))
  ((ZERO EX2) FALSE)
  (: EX3 (#POWCOEF LEX1 1))
  (: EX4 (#POWCOEF LEX1 0))
  ((NOT (EQ (LENGTH (#DROPPOWER (#DROPPOWER (#DROPPOWER LEX1 0) 1) 2)) 0)) FALSE)
  (: EX5 (RICPARTICS EX2 EX3 EX4))
  ((NOT EX5) FALSE)
  (: EX5 (FIRST EX5))
  (: LEX1 (LIN1 (- (+ (* 2 EX2 EX5) EX3)) (- EX2)))
  (LIST (LIST (' ==) (' #UNK) (+ EX5 (/ 1 (THIRD (FIRST LEX1))))))))

% RICPARTICS: polynomial particular solutions of u' = a*u^2 + b*u + c, as a
  one-element list, or FALSE. Degrees 0 to 2 are tried, the bound being
  the highest degree that can balance the terms: the undetermined
  coefficients #K0 #K1 #K2 are solved from the coefficients of the
  residual in x, one unknown at a time. EX1, EX2 and EX3 are a, b and c,
  EX4 the degree tried, LEX1 the trial polynomial and LEX2 its
  coefficients, EX5 the residual and then the values #SOLVESYS finds. %
PUTD (RICPARTICS (FUNCTION (EX1 EX2 EX3 EX4 EX5 LEX1 LEX2)
  ((NOT (AND (#POLYIN EX1) (#POLYIN EX2) (#POLYIN EX3))) FALSE)
  (: EX4 0)
  (LOOP
    ((< 2 EX4) FALSE)
    (: LEX1 (FIRST (#KLIST EX4)))
    (: LEX2 (REST (#KLIST EX4)))
    (: EX5 (EXPD (- (DIF LEX1 INDET) (+ (* EX1 LEX1 LEX1) (* EX2 LEX1) EX3))))
    (: EX5 (#SOLVESYS (#XCOEFFS (NUM EX5)) LEX2))
    ((IDENTITY EX5) (LIST (EVAL (#SUBALL LEX1 EX5))))
    (: EX4 (+ EX4 1)))))

PUTD (#POLYIN (FUNCTION (EX1 EX2)
  ((FREE EX1 INDET) TRUE)
  (: EX2 (EXPD EX1))
  ((NOT (FREE (DEN EX2) INDET)) FALSE)
  (IDENTITY (PHIGH EX2 INDET))))

% (polynomial . unknowns) of degree EX1 in x with coefficients #K0.. %
PUTD (#KLIST (FUNCTION (EX1)
  ((EQ EX1 0) (ADJOIN (' #K0) (' (#K0))))
  ((EQ EX1 1) (ADJOIN (+ (' #K0) (* (' #K1) INDET)) (' (#K1 #K0))))
  (ADJOIN (+ (' #K0) (* (' #K1) INDET) (* (' #K2) (^ INDET 2))) (' (#K2 #K1 #K0)))))

% The coefficients of the powers of x in a polynomial. %
PUTD (#XCOEFFS (FUNCTION (EX1 LEX1 LEX2)
  (: EX1 (EXPD EX1))
  (LOOP
    ((ZERO EX1) LEX2)
    (: LEX1 (PHIGH EX1 INDET))
    ((NOT LEX1) (ERRBREAK))
    (PUSH (REST LEX1) LEX2)
    (: EX1 (EXPD (- EX1 (* (REST LEX1) (^ INDET (FIRST LEX1)))))))))

% #SOLVESYS: values for the unknowns LEX2 making every expression of LEX1
  vanish, as a list of (unknown . value) to be substituted in order, or
  FALSE. An equation in a single unknown is solved first, each of its
  roots tried in turn; unknowns that nothing fixes are 0. LEX3 holds the
  expressions that do not vanish, EX1 the one picked and EX2 the unknown
  solved for, LEX4 its roots still to try and EX3 the current one, EX4 the
  answer. %
PUTD (#SOLVESYS (FUNCTION (LEX1 LEX2 LEX3 EX1 EX2 LEX4 EX3 EX4)
  (: LEX3 (#NONZERO LEX1))
  ((EMPTY LEX3) (#ZEROS LEX2))
  ((#SOMECONST LEX3 LEX2) FALSE)
  (: EX1 (#PICKEQ LEX3 LEX2))
  (: EX2 (#FIRSTUNK EX1 LEX2))
  (: LEX4 (REST (SOLVE EX1 EX2)))
  (LOOP
    ((OR (EMPTY LEX4) EX4) EX4)
    (: EX3 (POP LEX4))
    (((AND (EQ (SECOND EX3) EX2) (FREE (THIRD EX3) EX2))
       (: EX4 (#SOLVESYS (#SUBEACH LEX3 EX2 (THIRD EX3)) (#REMOVE EX2 LEX2)))
       (((IDENTITY EX4) (: EX4 (ADJOIN (ADJOIN EX2 (THIRD EX3)) EX4)))))))))

PUTD (#NONZERO (FUNCTION (LEX1 LEX2 EX1)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (: EX1 (EXPD (POP LEX1)))
    (((NOT (ZERO EX1)) (PUSH EX1 LEX2))))))

PUTD (#SOMECONST (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) FALSE)
    ((#NOUNK (POP LEX1) LEX2) TRUE))))

% The first equation in a single unknown, else the first. %
PUTD (#PICKEQ (FUNCTION (LEX1 LEX2 LEX3)
  (: LEX3 LEX1)
  (LOOP
    ((EMPTY LEX3) (FIRST LEX1))
    ((EQ (#COUNTUNK (FIRST LEX3) LEX2) 1) (FIRST LEX3))
    (POP LEX3))))

PUTD (#COUNTUNK (FUNCTION (EX1 LEX1 EX2)
  (: EX2 0)
  (LOOP
    ((EMPTY LEX1) EX2)
    (((NOT (FREE EX1 (POP LEX1))) (: EX2 (+ EX2 1)))))))

PUTD (#FIRSTUNK (FUNCTION (EX1 LEX1)
  (LOOP
    ((EMPTY LEX1) FALSE)
    ((NOT (FREE EX1 (FIRST LEX1))) (FIRST LEX1))
    (POP LEX1))))

PUTD (#NOUNK (FUNCTION (EX1 LEX1)
  (LOOP
    ((EMPTY LEX1) TRUE)
    ((NOT (FREE EX1 (POP LEX1))) FALSE))))

% Unknowns that no equation fixes are 0. %
PUTD (#ZEROS (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (OR LEX2 (' ((#NONE . 0)))))
    (PUSH (ADJOIN (POP LEX1) 0) LEX2))))

% Each of LEX1 with EX2 for EX1, simplified; LEX2 collects them, last
  first. %
PUTD (#SUBEACH (FUNCTION (LEX1 EX1 EX2 LEX2)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (PUSH (EVSUB (POP LEX1) EX1 EX2) LEX2))))

PUTD (#REMOVE (FUNCTION (EX1 LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) (REVERSE LEX2))
    (((NOT (EQ (FIRST LEX1) EX1)) (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))))

PUTD (#SUBALL (FUNCTION (EX1 LEX1)
  (LOOP
    ((EMPTY LEX1) EX1)
    (: EX1 (SUB EX1 (FFIRST LEX1) (REST (POP LEX1)))))))

% GENHOM: f(t*x, t^m*u) = t^(m-1)*f(x, u) for a weight m; with u = v*x^m,
  x*v' = f(1, v) - m*v. The weights are tried by substituting the test
  values 3 and -5 for t first, then checked with t a symbol. %
EVAL ((: #WEIGHTS (' (2 -1 3 -2 (* 1 (^ 2 -1)) (* -1 (^ 2 -1)) (* 3 (^ 2 -1)) (^ 3 -1) (* 2 (^ 3 -1)) -3))))
% EX1 is f, LEX1 the weights still to try and EX2 the current one m, EX3
  the right side f(1, v) - m*v. %
PUTD (GENHOM (FUNCTION (EX1 LEX1 EX2 EX3)
  (: LEX1 #WEIGHTS)
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX2 (EVAL (POP LEX1)))
    ((AND (#WEIGHT EX1 EX2 3) (OR (NOT (INTEGER EX2)) (#WEIGHT EX1 EX2 -5)) (#WEIGHT EX1 EX2 (' #DUM)))
      (: EX3 (- (EVSUBN EX1 INDET 1 (' #UNK) (' #DUM)) (* EX2 (' #DUM))))
      ((ZERO (EXPD EX3)) (LIST (LIST (' ==) (' #UNK) (* (#C) (^ INDET EX2)))))
      (#IMPLICIT (EVSUB (- (#INTEG (/ 1 EX3) (' #DUM)) (LN INDET)) (' #DUM) (/ (' #UNK) (^ INDET EX2))))))))

PUTD (#WEIGHT (FUNCTION (EX1 EX2 EX3)
  (ZERO (EXPD (- (EVSUBN EX1 INDET (* EX3 INDET) (' #UNK) (* (^ EX3 EX2) (' #UNK))) (* (^ EX3 (- EX2 1)) EX1))))))

% LINCCARG: f = g(k*x + u); with z = k*x + u, z' = k + g(z). %
PUTD (LINCCARG (FUNCTION (EX1 EX2 EX3)
  ((OR (FREE EX1 INDET) (FREE EX1 (' #UNK))) FALSE)
  (: EX3 (DIF EX1 (' #UNK)))
  ((ZERO EX3) FALSE)
  (: EX2 (FCTR (/ (DIF EX1 INDET) EX3)))
  ((NOT (#CONST EX2)) FALSE)
  (: EX3 (FCTR (EVSUB EX1 (' #UNK) (- (' #DUM) (* EX2 INDET)))))
  ((NOT (FREE EX3 INDET)) FALSE)
  (#IMPLICIT (EVSUB (- (#INTEG (/ 1 (+ EX2 EX3)) (' #DUM)) INDET) (' #DUM) (+ (* EX2 INDET) (' #UNK))))))

% GENLINFRAC: f a function of (a1*x + b1*u + c1)/(a2*x + b2*u + c2): the
  two lines meet at (h, k) (LINSOL2), and the shift x -> x + h, u -> u + k
  makes the equation homogeneous (HOM1). EX1 is f, LEX1 the linear sums in
  it (later HOM1's solutions), EX2 and EX3 the first two, LEX2 their
  meeting point (h . k). %
PUTD (GENLINFRAC (FUNCTION (EX1 LEX1 EX2 EX3 LEX2)
  (: LEX1 (#LINEARS (FCTR EX1) FALSE))
  ((OR (EMPTY LEX1) (EMPTY (REST LEX1))) FALSE)
  (: EX2 (FIRST LEX1))
  (: EX3 (SECOND LEX1))
  (: LEX2 (LINSOL2 (DIF EX2 INDET) (DIF EX2 (' #UNK)) (- (EVSUBN EX2 INDET 0 (' #UNK) 0))
                   (DIF EX3 INDET) (DIF EX3 (' #UNK)) (- (EVSUBN EX3 INDET 0 (' #UNK) 0))))
  ((NOT LEX2) FALSE)
  (: LEX1 (HOM1 (EVSUBN EX1 INDET (+ INDET (FIRST LEX2)) (' #UNK) (+ (' #UNK) (REST LEX2)))))
  ((NOT LEX1) FALSE)
  (: LEX1 (EVSUBN LEX1 INDET (- INDET (FIRST LEX2)) (' #UNK) (- (' #UNK) (REST LEX2))))
  (#EXPLICITALL LEX1)))

PUTD (#EXPLICITALL (FUNCTION (LEX1 LEX2)
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: LEX2 (APPEND LEX2 (#EXPLICIT (POP LEX1)))))))

% The sums in EX1 linear in x and the unknown with a constant term,
  added to LEX1 when not already there. %
PUTD (#LINEARS (FUNCTION (EX1 LEX1)
  ((ATOM EX1) LEX1)
  (((AND (SUM EX1) (#ISLINEAR EX1) (NOT (MEMBER EX1 LEX1))) (: LEX1 (APPEND LEX1 (LIST EX1)))))
  (LOOP
    ((ATOM (: EX1 (REST EX1))) LEX1)
    (: LEX1 (#LINEARS (FIRST EX1) LEX1)))))

PUTD (#ISLINEAR (FUNCTION (EX1)
  (AND (NOT (FREE EX1 INDET)) (NOT (FREE EX1 (' #UNK)))
       (#CONST (DIF EX1 INDET)) (#CONST (DIF EX1 (' #UNK)))
       (NOT (ZERO (EVSUBN EX1 INDET 0 (' #UNK) 0))))))

% ELIMDEP: the equation solved for the unknown as u = g(x, p), g linear in
  x and not in p = u' (Lagrange, Clairaut). An equation of the first
  degree in p is left to ODE1DEG1. Then p = d/dx g(x, p) is an
  equation for p, and each of its solutions substituted into g gives one
  for u. The new unknown #P depends on x while ELIMDEP works. %
PUTD (ELIMDEP (FUNCTION (EX1)
  ((IDENTITY ELIMDEP) FALSE)
  ((ZERO (EXPD (DIF EX1 (' #D) 2))) FALSE)
  (#ELIMDEP EX1)))

% LEX1 holds the forms of the equation solved for u still to try and EX2
  the current g, LEX3 the solutions for p still to try and EX3 the current
  one, LEX2 the solutions for u. EX1 is the equation. %
PUTD (#ELIMDEP (FUNCTION (EX1 ELIMDEP LEX1 LEX2 EX2 LEX3 EX3)
  (: ELIMDEP TRUE)
  (PUT (' #P) INDET (' DEPENDS))
  (: LEX1 (REST (SOLVE EX1 (' #UNK))))
  (LOOP
    ((EMPTY LEX1))
    (: EX2 (POP LEX1))
    (((AND (EQ (SECOND EX2) (' #UNK)) (FREE (: EX2 (THIRD EX2)) (' #UNK))
           (ZERO (EXPD (DIF EX2 INDET 2))) (NOT (ZERO (EXPD (DIF EX2 (' #D) 2)))))
       (: EX2 (SUB EX2 (' #D) (' #P)))
       (: LEX3 (REST (SOLVE (FCTR (- (' #P) (DIF EX2 INDET))) (' #P))))
       (LOOP
         ((EMPTY LEX3))
         (: EX3 (POP LEX3))
         (((AND (EQ (SECOND EX3) (' #P)) (FREE (THIRD EX3) (' #P)))
            (: LEX2 (APPEND LEX2 (LIST (LIST (' ==) (' #UNK) (EVSUB EX2 (' #P) (THIRD EX3))))))))))))
  (PUT (' #P) INDET FALSE)
  LEX2))

% Higher order. EX2 is the highest derivative. The methods of ODEN are
  given the equation in UNK; they return solutions in UNK. %
PUTD (#ODEN (FUNCTION (EX1 EX2) (#METHODS ODEN EX1)))

% NODEP: the unknown itself absent. With w the lowest derivative present,
  of order k, the equation in w has lower order; each explicit w is
  integrated k times, a new constant each time. #W depends on x. EX1 is
  the equation and EX2 is k, EX3 the equation in w (later a solution for w
  and its integrals), EX4 the order being replaced, LEX1 the solutions for
  w still to do, EX5 the integrations left, LEX2 the solutions for u. %
PUTD (NODEP (FUNCTION (EX1 EX2 EX3 EX4 LEX1 LEX2 EX5)
  (: EX2 (#LOWDIF EX1))
  ((NOT EX2) FALSE)
  (: EX3 EX1)
  (: EX4 ORDER)
  (LOOP
    ((< EX4 EX2))
    (: EX3 (#SUBDIF EX3 EX4 (#SOLDIFFORM (- EX4 EX2) (' #W))))
    (: EX4 (- EX4 1)))
  ((NOT (FREE EX3 UNK)) FALSE)
  (PUT (' #W) INDET (' DEPENDS))
  (: LEX1 (REST (SOLVE (EVAL EX3) (' #W))))
  (PUT (' #W) INDET FALSE)
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: EX3 (POP LEX1))
    (((AND (EQ (SECOND EX3) (' #W)) (FREE (THIRD EX3) (' #W)))
       (: EX3 (THIRD EX3))
       (: EX5 EX2)
       (LOOP
         ((ZERO EX5))
         (: EX3 (+ (#INTEG EX3 INDET) (#C)))
         (: EX5 (- EX5 1)))
       (PUSH (LIST (' ==) UNK EX3) LEX2))))))

% The order of the lowest derivative of UNK in EX1 (1 .. ORDER). %
PUTD (#LOWDIF (FUNCTION (EX1 EX2)
  (: EX2 1)
  (LOOP
    ((< ORDER EX2) FALSE)
    ((NOT (FREE (#SUBDIF EX1 EX2 (' #DUM)) (' #DUM))) EX2)
    (: EX2 (+ EX2 1)))))

% The equation of order 2 with the derivatives as symbols: u'' is #D, u'
  is #D1, u is #UNK. %
PUTD (#SYMBOLS2 (FUNCTION (EX1)
  (EVAL (SUB (#SUBDIF (#SUBDIF EX1 2 (' #D)) 1 (' #D1)) UNK (' #UNK)))))

% ODENDEG1: second order solved for u'', each explicit form tried by the
  methods of ODENDEG1. EX1 is the equation, LEX1 its forms solved for u''
  still to try and EX2 the current one, LEX2 the solutions. %
PUTD (ODENDEG1 (FUNCTION (EX1 LEX1 LEX2 EX2)
  ((NOT (EQ ORDER 2)) FALSE)
  (: LEX1 (REST (SOLVE (#SYMBOLS2 EX1) (' #D))))
  (LOOP
    ((EMPTY LEX1) (SUB LEX2 (' #UNK) UNK))
    (: EX2 (POP LEX1))
    (((AND (EQ (SECOND EX2) (' #D)) (FREE (THIRD EX2) (' #D)))
       (: LEX2 (APPEND LEX2 (#METHODS ODENDEG1 (THIRD EX2)))))))))

% LIOUVILLE: u'' = g(u)*u'^2 + h(x)*u'. The solutions are
  INT(e^(-INT(g))) = c1*INT(e^(INT(h))) + c2. %
PUTD (LIOUVILLE (FUNCTION (EX1 EX2 EX3)
  ((NOT (ZERO (EXPD (EVSUB EX1 (' #D1) 0)))) FALSE)
  ((NOT (ZERO (EXPD (DIF EX1 (' #D1) 3)))) FALSE)
  (: EX2 (FCTR (/ (DIF EX1 (' #D1) 2) 2)))
  ((ZERO EX2) FALSE)
  ((NOT (FREE EX2 INDET)) FALSE)
  ((NOT (FREE EX2 (' #D1))) FALSE)
  (: EX3 (FCTR (EVSUB (DIF EX1 (' #D1)) (' #D1) 0)))
  ((NOT (FREE EX3 (' #UNK))) FALSE)
  (: EX2 (#INTEG (^ (' #E) (- (#INTEG EX2 (' #UNK)))) (' #UNK)))
  (: EX3 (#INTEG (^ (' #E) (#INTEG EX3 INDET)) INDET))
  (#EXPLICIT (LIST (' ==) EX2 (+ (* (#C) EX3) (#C))))))

% EXACTN: u'' = -A(x, u)*u' - B(x, u) is the derivative of u' + phi(x, u)
  when A_x = B_u; phi_u = A, phi_x = B, and u' = c - phi is of first
  order. EX1 is the right side, EX2 is A and EX3 is B, EX4 is phi. %
PUTD (EXACTN (FUNCTION (EX1 EX2 EX3 EX4)
  ((NOT (ZERO (EXPD (DIF EX1 (' #D1) 2)))) FALSE)
  (: EX2 (- (DIF EX1 (' #D1))))
  (: EX3 (- (EVSUB EX1 (' #D1) 0)))
  ((NOT (ZERO (EXPD (- (DIF EX2 INDET) (DIF EX3 (' #UNK)))))) FALSE)
  (: EX4 (#INTEG EX2 (' #UNK)))
  (: EX4 (+ EX4 (#INTEG (FCTR (EXPD (- EX3 (DIF EX4 INDET)))) INDET)))
  (#METHODS ODE1DEG1 (- (#C) EX4))))

% LIN2: u'' = p*u' + q*u + r. The homogeneous solutions y1, y2 (LINHOM2)
  and a particular solution by variation of constants,
  -y1*INT(y2*r/W) + y2*INT(y1*r/W) with W = y1*y2' - y1'*y2. EX1 is the
  right side (later W), EX2 is p, EX3 is q and EX4 is r, LEX1 the
  homogeneous solutions y1 (EX5) and y2 (EX6), EX7 the particular
  solution. %
PUTD (LIN2 (FUNCTION (EX1 EX2 EX3 EX4 LEX1 EX5 EX6 EX7)
  (: EX2 (DIF EX1 (' #D1)))
  (: EX3 (DIF EX1 (' #UNK)))
  ((NOT (AND (FREE EX2 (' #UNK)) (FREE EX2 (' #D1)) (FREE EX3 (' #UNK)) (FREE EX3 (' #D1)))) FALSE)
  (: EX4 (EVSUBN EX1 (' #UNK) 0 (' #D1) 0))
  (: LEX1 (LINHOM2 EX2 EX3))
  ((NOT LEX1) FALSE)
  (: EX5 (FIRST LEX1))
  (: EX6 (SECOND LEX1))
  (: EX7 0)
  (((NOT (ZERO EX4))
     (: EX1 (FCTR (- (* EX5 (DIF EX6 INDET)) (* EX6 (DIF EX5 INDET)))))
     (: EX7 (+ (* -1 EX5 (#INTEG (FCTR (/ (* EX6 EX4) EX1)) INDET)) (* EX6 (#INTEG (FCTR (/ (* EX5 EX4) EX1)) INDET))))))
  (LIST (LIST (' ==) (' #UNK) (+ (* (#C) EX5) (* (#C) EX6) EX7)))))

% LINHOM2: two independent solutions of u'' = p*u' + q*u: constant
  coefficients (the roots of r^2 - p*r - q, real forms for a complex
  pair), the Euler equation (p*x and q*x^2 constant, powers of x), or a
  solution among x, e^x, e^-x with a second one by reduction of order. EX1
  is p and EX2 is q, EX3 is p*x and EX4 is q*x^2. %
PUTD (LINHOM2 (FUNCTION (EX1 EX2 EX3 EX4)
  ((AND (FREE EX1 INDET) (FREE EX2 INDET)) (#CHARROOTS (QUADRAT (- EX2) (- EX1) 1) INDET FALSE))
  (: EX3 (FCTR (* EX1 INDET)))
  (: EX4 (FCTR (* EX2 INDET INDET)))
  ((AND (FREE EX3 INDET) (FREE EX4 INDET)) (#CHARROOTS (QUADRAT (- EX4) (- -1 EX3) 1) (LN INDET) TRUE))
  (#REDUCE2 EX1 EX2)))

% Solutions from the roots LEX1 of the characteristic polynomial: e^(r*t)
  (x^r for Euler, t = LN x), t*e^(r*t) for a double root, e^(a*t)*COS(b*t)
  and e^(a*t)*SIN(b*t) for a complex pair a +- b*#I. EX1 is t and EX2 TRUE
  for the Euler equation (not used), EX3 and EX4 the roots (EX3 then a),
  EX5 their difference and then b. %
PUTD (#CHARROOTS (FUNCTION (LEX1 EX1 EX2 EX3 EX4 EX5)
  (: EX3 (FIRST LEX1))
  (: EX4 (SECOND LEX1))
  (: EX5 (EXPD (- EX3 EX4)))
  ((ZERO EX5) (LIST (^ (' #E) (* EX3 EX1)) (* EX1 (^ (' #E) (* EX3 EX1)))))
  ((AND (NOT (FREE EX5 (' #I))) (FREE (EXPD (+ EX3 EX4)) (' #I)))
    (: EX3 (/ (+ EX3 EX4) 2))
    (: EX5 (EXPD (/ EX5 (* 2 (' #I)))))
    (((NEGCOEF EX5) (: EX5 (- EX5))))
    (LIST (* (^ (' #E) (* EX3 EX1)) (COS (* EX5 EX1))) (* (^ (' #E) (* EX3 EX1)) (SIN (* EX5 EX1)))))
  (LIST (^ (' #E) (* EX3 EX1)) (^ (' #E) (* EX4 EX1)))))

% A solution y1 among x, e^x and e^-x, and y2 = y1*INT(e^(INT p)/y1^2).
  EX1 is p and EX2 is q, LEX1 the candidates still to try, EX3 the current
  one and EX4 the integral that gives y2. %
PUTD (#REDUCE2 (FUNCTION (EX1 EX2 LEX1 EX3 EX4)
  (: LEX1 (LIST INDET (^ (' #E) INDET) (^ (' #E) (- INDET))))
  (LOOP
    ((EMPTY LEX1) FALSE)
    (: EX3 (POP LEX1))
    ((ZERO (EXPD (- (DIF EX3 INDET 2) (* EX1 (DIF EX3 INDET)) (* EX2 EX3))))
      (: EX4 (#INTEG (FCTR (/ (^ (' #E) (#INTEG EX1 INDET)) (* EX3 EX3))) INDET))
      (LIST EX3 (* EX3 EX4))))))

% NOINDEP: second order without the variable. With p = u' as a function of
  u, p*dp/du = f(u, p) is of first order; each explicit p = P(u) gives
  INT(1/P(u)) = x + c. #YV stands for u while p is the unknown. EX1 is the
  equation with the derivatives as symbols, LEX1 its forms solved for u''
  still to try and EX2 the current one (then f(u, p)/p), LEX3 the
  solutions for p still to try and EX3 the current one (then its
  integral), LEX2 the solutions. %
PUTD (NOINDEP (FUNCTION (EX1 LEX1 LEX2 EX2 LEX3 EX3)
  ((NOT (EQ ORDER 2)) FALSE)
  (: EX1 (#SYMBOLS2 EX1))
  ((NOT (FREE EX1 INDET)) FALSE)
  (: LEX1 (REST (SOLVE EX1 (' #D))))
  (LOOP
    ((EMPTY LEX1) (SUB LEX2 (' #UNK) UNK))
    (: EX2 (POP LEX1))
    (((AND (EQ (SECOND EX2) (' #D)) (FREE (: EX2 (THIRD EX2)) (' #D)) (NOT (FREE EX2 (' #D1))))
       (: EX2 (EVSUBN (/ EX2 (' #D1)) (' #UNK) (' #YV) (' #D1) (' #UNK)))
       (: LEX3 (#PFIRST EX2))
       (LOOP
         ((EMPTY LEX3))
         (: EX3 (POP LEX3))
         (((AND (EQ (SECOND EX3) (' #UNK)) (FREE (THIRD EX3) (' #UNK)) (NOT (ZERO (THIRD EX3))))
            (: EX3 (SUB (#INTEG (/ 1 (THIRD EX3)) (' #YV)) (' #YV) (' #UNK)))
            (: LEX2 (APPEND LEX2 (#IMPLICIT (- EX3 INDET))))))))))))

% The first-order methods on dp/du = EX1 with u as the variable. %
PUTD (#PFIRST (FUNCTION (EX1 INDET) (: INDET (' #YV)) (#METHODS ODE1DEG1 EX1)))

% HOMNINF: homogeneous in the unknown. With u = e^w the exponential
  factors out, w itself does not occur, and each explicit w gives
  u = e^w. #W depends on x. EX1 is the equation, EX2 the order being
  replaced, EX3 the equation in w, LEX1 its solutions still to do, LEX2
  the solutions for u. %
PUTD (HOMNINF (FUNCTION (EX1 EX2 EX3 LEX1 LEX2)
  (: EX2 ORDER)
  (PUT (' #W) INDET (' DEPENDS))
  (: EX3 EX1)
  (LOOP
    ((ZERO EX2))
    (: EX3 (#SUBDIF EX3 EX2 (DIF (^ (' #E) (' #W)) INDET EX2)))
    (: EX2 (- EX2 1)))
  (: EX3 (#DROPEXP (NUM (FCTR (EVAL (SUB EX3 UNK (^ (' #E) (' #W))))))))
  ((OR (NOT EX3) (NOT (FREE (#NODIFS EX3 (' #W)) (' #W))))
    (PUT (' #W) INDET FALSE)
    FALSE)
  (: LEX1 (REST (SOLVE EX3 (' #W))))
  (PUT (' #W) INDET FALSE)
  (LOOP
    ((EMPTY LEX1) LEX2)
    (: EX2 (POP LEX1))
    (((AND (EQ (SECOND EX2) (' #W)) (FREE (THIRD EX2) (' #W)))
       (PUSH (LIST (' ==) UNK (^ (' #E) (THIRD EX2))) LEX2))))))

% EX1 with every derivative of EX2 replaced by 1. %
PUTD (#NODIFS (FUNCTION (EX1 EX2)
  ((ATOM EX1) EX1)
  ((AND (EQ (FIRST EX1) (' DIF)) (EQ (SECOND EX1) EX2)) 1)
  (ADJOIN (#NODIFS (FIRST EX1) EX2) (#NODIFS (REST EX1) EX2))))

% A product without its factors #E^(...); FALSE when nothing is left. %
PUTD (#DROPEXP (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 (COND ((PRODUCT EX1) (REST EX1)) ((LIST EX1))))
  (LOOP
    ((EMPTY LEX1) (AND LEX2 (MKPROD (REVERSE LEX2))))
    (((NOT (AND (POWER (FIRST LEX1)) (EQ (SECOND (FIRST LEX1)) (' #E)))) (PUSH (FIRST LEX1) LEX2)))
    (POP LEX1))))

% The HELP entry of SOLDE (see lib/surface/help.lsp). %
PUT (HELP SOLDE ("SOLDE(EX, Y)" "solves a differential equation for Y (see DEPENDS)"
  "e.g. DEPENDS(Y(X))$ SOLDE(DIF(Y, X) - Y, Y); gives {Y == #E^X*#E^ARB (1)}"))

STOPLOAD FALSE
