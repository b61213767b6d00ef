% HELP: the command table. Each command is a property of the symbol HELP,
  put under the command's name: a list of lines, the usage first, then one
  line on what it does, then any further lines that HELP(NAME) shows, the
  last of them an example ("e.g. statements gives value"; the value may
  come on a line of its own) that the help test types in, those of the
  symmetry group after DOKAI's. HELP() lists the commands of this program
  with their usage and that one line, in the groups of #HELPGROUPS; HELP(NAME) shows
  all the lines of one, and for a command that only another KAI program
  has, which one (#HELPWHERE). Each library puts the entries of the
  commands it defines in its own file (the solver SOLVE's, the application
  DOKAI's), so that a workspace holds only its own, and the command's
  place in a group here; one that not every program has goes into
  #HELPWHERE too. The README's command list is the output of HELP(), and a
  test holds the two together. %

PUT (HELP ABS ("ABS(EX)" "absolute value" "e.g. ABS(-3); gives 3"))
PUT (HELP BLOCK ("BLOCK WHEN ... ENDBLOCK" "if-then-else: the first WHEN clause that holds"
  "e.g. FUNCTION SG(X), BLOCK WHEN X<0, -1 EXIT, 1 ENDBLOCK ENDFUN$ SG(-5);" "gives -1"))
PUT (HELP CONJ ("CONJ(EX)" "complex conjugate: #I replaced by -#I" "e.g. CONJ(2 + 3*#I); gives 2 - 3*#I"))
PUT (HELP DEN ("DEN(EX)" "denominator of EX; NUM(EX) is its numerator" "e.g. DEN(X/(X + 1)); gives 1 + X"))
PUT (HELP DEPENDS ("DEPENDS(F(X, Y))" "declares that F depends on X and Y"
  "e.g. DEPENDS(F(X))$ FREE(F, X); gives FALSE"))
PUT (HELP DIF ("DIF(EX, X, [N], ...)" "derivative in X, N times (N < 1: integrates)"
  "e.g. DIF(X^3*Y, X, 2, Y); gives 6*X"))
PUT (HELP DIVOUT ("DIVOUT(EX, X)" "cancels the gcd of numerator and denominator"
  "e.g. DIVOUT((X^2 - 1)/(X - 1), X); gives 1 + X"))
PUT (HELP DOS ("DOS()" "runs the shell; EXIT there comes back to KAI" "e.g. DOS()$"))
PUT (HELP ECHO ("ECHO: TRUE" "a file read by RDS is shown, pausing after each" "e.g. ECHO: FALSE$"))
PUT (HELP EVSUB ("EVSUB(EX, OLD, NEW)" "substitutes NEW for OLD in EX and simplifies"
  "e.g. EVSUB(X^2 + X, X, 2); gives 6"))
PUT (HELP EXP ("EXP(EX)" "the exponential, #E^EX" "e.g. EXP(2*X); gives #E^(2*X)"))
PUT (HELP EXPAND ("EXPAND(EX)" "multiplies out, spreading denominators over terms"
  "e.g. EXPAND((X+1)^2); gives 1 + 2*X + X^2"))
PUT (HELP EXPD ("EXPD(EX)" "expanded numerator over expanded denominator"
  "e.g. EXPD(1/X + 1/(X+1)); gives (1 + 2*X)/(X + X^2)"))
PUT (HELP FCTR ("FCTR(EX)" "common denominator, common factors pulled out"
  "e.g. FCTR(X^2*Y + X*Y^2); gives X*Y*(X + Y)"))
PUT (HELP FLAGS ("FLAGS()" "lists the simplifier's control flags and values" "e.g. FLAGS()$"))
PUT (HELP FREE ("FREE(EX, X)" "TRUE when EX does not involve X" "e.g. FREE(X^2 + Y, Y); gives FALSE"))
PUT (HELP FUNCTION ("FUNCTION F(X), ... ENDFUN" "defines F; the value is that of the last task"
  "SUBROUTINE F(X), ... ENDSUB gets its arguments unevaluated."
  "e.g. FUNCTION FACT(N), WHEN N=0, 1 EXIT, N*FACT(N-1) ENDFUN$ FACT(5);" "gives 120"))
PUT (HELP GCON ("GCON()" "memory gauge at collections; GCOFF() hides it" "e.g. GCON()$ GCOFF()$"))
PUT (HELP HELP ("HELP(NAME)" "the usage of one command; HELP() lists them all" "e.g. HELP(HELP); gives TRUE"))
PUT (HELP INT ("INT(EX, X, [A, B])" "integral in X; with A and B, from A to B"
  "From A to B: F(B) - F(A) for an antiderivative F that KAI can show is"
  "continuous there, else INT(EX, X, A, B) stays; a pole or a logarithm"
  "between A and B, or a function other than a power, #E^, SIN, COS, ATAN"
  "or ERF with limits that are not numbers, leaves it so."
  "e.g. INT(X^2, X, 0, 1); gives 1/3"))
PUT (HELP LN ("LN(EX)" "natural logarithm, LOG(EX, #E)" "e.g. LN(X^2); gives 2*LN (X)"))
PUT (HELP LOAD ("LOAD(NAME)" "loads the workspace NAME.SYS that SAVE wrote" "e.g. SAVE(WORK)$ LOAD(WORK)$"))
PUT (HELP LOG ("LOG(EX, B)" "logarithm of EX to the base B" "e.g. LOG(8, 2); gives 3"))
PUT (HELP LOGEXPD ("LOGEXPD(EX, N)" "EX simplified again under the logarithm setting N"
  "LOGEXPD is also the flag, 210 when KAI starts. See the README."
  "e.g. LOGEXPD(2^X, 210); gives #E^(X*LN (2))"))
PUT (HELP LOOP ("LOOP ... ENDLOOP" "repeats its tasks until a WHEN clause exits"
  "e.g. I: 0$ LOOP I: I+1, WHEN I=10, I EXIT ENDLOOP; gives 10"))
PUT (HELP PARFRAC ("PARFRAC(EX, X)" "partial fractions of EX in X"
  "The denominator must come factored (NUMNUM: 0$ keeps it so)."
  "e.g. NUMNUM: 0$ PARFRAC(1/((X-1)*(X+1)), X);" "gives 1/(2*(-1 + X)) - 1/(2*(1 + X))"))
PUT (HELP PDCG ("PDCG(P, Q, X, 1)" "gcd G and S, T with G = S*P + T*Q"
  "e.g. PDCG(X^2 - 1, X + 2, X, 1); gives 3 (1, 2 - X)"))
PUT (HELP PDIV ("PDIV(P, Q, X)" "quotient and remainder of division in X" "e.g. PDIV(X^3 + 1, X - 1, X)$"))
PUT (HELP PGCD ("PGCD(P, Q, X)" "greatest common divisor of polynomials in X"
  "e.g. PGCD(X^2 - 1, X - 1, X); gives -1 + X"))
PUT (HELP PHIGH ("PHIGH(P, X)" "highest degree of P in X with its coefficient" "e.g. PHIGH(3*X^2 + X, X)$"))
PUT (HELP POINT ("POINT: N" "prints numbers as decimals with N digits"
  "Digits are cut off, not rounded; POINT: FALSE$ gives fractions again."
  "e.g. POINT: 5$ 1/3; gives 0.33333"))
PUT (HELP PQUOT ("PQUOT(P, Q, X)" "quotient of polynomial division in X"
  "e.g. PQUOT(X^3 - 1, X - 1, X); gives 1 + X + X^2"))
PUT (HELP PREM ("PREM(P, Q, X)" "remainder of polynomial division in X" "e.g. PREM(X^3 + 1, X - 1, X); gives 2"))
PUT (HELP PROPERTY ("PROPERTY S, P, V" "puts V as the P property of S"
  "e.g. PROPERTY COLOUR, RED, 1$ GET('COLOUR, 'RED); gives 1"))
PUT (HELP RATIONALIZE ("RATIONALIZE(EX)" "makes the denominator real" "e.g. RATIONALIZE(1/(1 + #I)); gives 1/2 - #I/2"))
PUT (HELP RDS ("RDS(NAME, EXT)" "reads statements from NAME.EXT; RDS() ends it"
  "The file's last statement must be RDS()$." "e.g. RDS()$"))
PUT (HELP RECLAIM ("RECLAIM()" "collects garbage; gives the free bytes" "e.g. RECLAIM()$"))
PUT (HELP SAVE ("SAVE(NAME)" "saves the workspace as NAME.SYS" "e.g. SAVE(WORK)$"))
PUT (HELP SIN ("SIN(EX)" "sine; COS TAN CSC SEC COT and ASIN ... alike"
  "The inverses are ASIN, ACOS, ATAN, ACOT, ACSC and ASEC."
  "e.g. SIN(2*X); gives 2*COS (X)*SIN (X)"))
PUT (HELP SQRT ("SQRT(EX)" "square root" "e.g. SQRT(4*X^2); gives 2*X"))
PUT (HELP SUB ("SUB(EX, OLD, NEW)" "substitutes NEW for OLD in EX, not simplified" "e.g. SUB(X^2 + X, X, 2); gives 2 + 2^2"))
PUT (HELP SYSTEM ("SYSTEM(N)" "leaves KAI with exit code N (SYSTEM() keeps it)" "e.g. SYSTEM(0)$"))
PUT (HELP TRGEXPD ("TRGEXPD(EX, N)" "EX again under the trigonometric setting N"
  "TRGEXPD is also the flag, -15 when KAI starts. See the README."
  "e.g. TRGEXPD(COS(X)^2, 30); gives (1 + COS (2*X))/2"))
PUT (HELP WHEN ("WHEN T, ... EXIT" "ends a body or loop when T holds"
  "e.g. I: 0$ LOOP I: I+2, WHEN I>5, I EXIT ENDLOOP; gives 6"))
PUT (HELP WRS ("WRS(NAME, EXT)" "sends output to NAME.EXT; WRS() closes it" "e.g. WRS(T, OUT)$ PRINT(5)$ WRS()$"))
PUT (HELP COS SIN)
PUT (HELP TAN SIN)
PUT (HELP CSC SIN)
PUT (HELP SEC SIN)
PUT (HELP COT SIN)
PUT (HELP ASIN SIN)
PUT (HELP ACOS SIN)
PUT (HELP ATAN SIN)
PUT (HELP ACOT SIN)
PUT (HELP ACSC SIN)
PUT (HELP ASEC SIN)
PUT (HELP NUM DEN)
PUT (HELP GCOFF GCON)
PUT (HELP SUBROUTINE FUNCTION)

% #HELPGROUPS: the groups of HELP()'s list, each a title and its commands
  in the order shown, each command with the numbers of arguments it takes
  (N or more for -N; none listed: not checked) and then the positions of
  the arguments that are variables. A call with another number of
  arguments, or with a number typed for a variable, is refused as it is
  read (#CALLCHECK). Names listed here
  without an entry of their own (COS under SIN) are checked, not listed. %
EVAL ((: #HELPGROUPS (' (
  ("The language" (BLOCK) (FUNCTION) (LOOP) (WHEN) (PROPERTY) (DEPENDS -1) (ECHO)
    (FLAGS 0) (HELP 0 1) (GCON 0) (GCOFF 0) (RECLAIM 0) (DOS 0) (SYSTEM 0 1))
  ("Algebra" (EXPAND 1) (EXPD 1) (FCTR 1) (FACTORS 1) (DEN 1) (NUM 1) (DIVOUT 2 (2))
    (EVSUB 3) (SUB 3) (FREE 2) (RATIONALIZE 1) (CONJ 1) (ABS 1) (EXP 1) (LN 1)
    (LOG 1 2) (LOGEXPD 2) (SIN 1) (COS 1) (TAN 1) (CSC 1) (SEC 1) (COT 1) (ASIN 1)
    (ACOS 1) (ATAN 1) (ACOT 1) (ACSC 1) (ASEC 1) (SQRT 1) (TRGEXPD 2) (PARFRAC 2 (2))
    (PDCG 3 4 (3)) (PDIV 3 (3)) (PGCD 3 (3)) (PHIGH 2 (2)) (PQUOT 3 (3)) (PREM 3 (3)))
  ("Calculus" (DIF -2 (2)) (INT 2 4 (2)))
  ("Solving" (SOLVE 2 (2)) (SOLDE 2 (2)) (QUADRAT 3) (CUBIC 4) (QUARTIC 5))
  ("Numbers" (POINT) (NUMERIC 1 2))
  ("Symmetry" (DOKAI 0) (DOSOLV 0 1) (DONSTEP 1) (DOOP 2) (DOCHECK 0 1) (DOVEC 0 1)
    (DONZC 0) (DOALG 0) (TESTVEC 1) (DOINTCON 0 1) (DOPOLY 3) (DOPOLYALL 2) (BIGSOLV 0)
    (BIGINTCON 0) (BIGPOLY 1 2) (SHOW 0 1) (SHOWA 0 1) (SHOWF 0 1) (SHOWANS 0)
    (LOOKA# 1) (SA# 0) (LDV 0 1) (INSERT 1) (DOATA 0) (RESULTS 2) (RDISK 2 3) (DOCLASS 0 2))
  ("Files" (SAVE 0 1 2 3) (LOAD 0 1 2) (RDS 0 1 2 3) (WRS 0 1 2 3 4))))))

% #HELPWHERE: the KAI programs and the commands that not every one of them
  has. A command without a definition here that one of them lists is in
  that one: HELP(NAME) says so, and a call is refused as it is read. The
  wide program build/kai holds every library; the 16-bit program's
  workspaces (build/kai16, build/kai16-algebra) each lack some, and send
  the user there. %
EVAL ((: #HELPWHERE (' (
  ("build/kai" SOLVE SOLDE QUADRAT CUBIC QUARTIC FACTORS NUMERIC
    DOKAI DOSOLV DONSTEP DOOP DOCHECK DOVEC DONZC TESTVEC DOINTCON
    DOPOLY DOPOLYALL BIGSOLV BIGINTCON BIGPOLY SHOW SHOWA SHOWF SHOWANS LOOKA#
    SA# LDV INSERT DOATA RESULTS RDISK DOALG DOCLASS)))))

% #HELPENTRY: the entry of the name EX1, through an alias (COS has SIN's). %
PUTD (#HELPENTRY (FUNCTION (EX1)
  (: EX1 (GET (' HELP) EX1))
  ((AND EX1 (ATOM EX1)) (GET (' HELP) EX1))
  EX1))

% #USAGE: the usage line of the command EX1. %
PUTD (#USAGE (FUNCTION (EX1) (FIRST (#HELPENTRY EX1))))

% #HELPPLACE: the program that has the command EX1 when this one has no
  definition of it, else FALSE. LEX1 holds the programs still to look at. %
PUTD (#HELPPLACE (FUNCTION (EX1 LEX1)
  ((GETD EX1) FALSE)
  (: LEX1 #HELPWHERE)
  (LOOP
    ((NOT LEX1) FALSE)
    ((MEMBER EX1 (REST (FIRST LEX1))) (FIRST (FIRST LEX1)))
    (: LEX1 (REST LEX1)))))

% #HELPARGS: the numbers of arguments the command EX1 takes, as
  #HELPGROUPS lists them, FALSE when none are listed. LEX1 holds the
  groups still to look at, EX2 the command's element. %
PUTD (#HELPARGS (FUNCTION (EX1 LEX1 EX2)
  (: LEX1 #HELPGROUPS)
  (LOOP
    ((NOT LEX1) FALSE)
    ((: EX2 (ASSOC EX1 (REST (FIRST LEX1)))) (REST EX2))
    (: LEX1 (REST LEX1)))))

% #ARGSOK: EX1 arguments are among the numbers LEX1 (-M: M or more). %
PUTD (#ARGSOK (FUNCTION (EX1 LEX1)
  (LOOP
    ((NOT (INTEGER (FIRST LEX1))) FALSE)
    ((= EX1 (FIRST LEX1)) TRUE)
    ((AND (< (FIRST LEX1) 0) (NOT (< EX1 (- 0 (FIRST LEX1))))) TRUE)
    (: LEX1 (REST LEX1)))))

% #CALLCHECK: a call F(args) as the reader has made it (LEX1). A command
  this program lacks, or one given a number of arguments it does not take,
  leaves the first such complaint of the statement in #CALLERR; DRIVE then
  refuses the statement through BREAK instead of evaluating it. EX1 is F,
  EX2 its place or its numbers of arguments. %
EVAL ((: #CALLERR FALSE))
PUTD (#CALLCHECK (FUNCTION (LEX1 EX1 EX2)
  (: EX1 (FIRST LEX1))
  (COND
    (#CALLERR)
    ((: EX2 (#HELPPLACE EX1))
      (: #CALLERR (COMPRESS (LIST EX1 (' " is not in this program; ") EX2 (' " has it")))))
    ((NOT (: EX2 (#HELPARGS EX1))))
    ((NOT (#ARGSOK (LENGTH (REST LEX1)) EX2))
      (: #CALLERR (COMPRESS (LIST EX1 (' " expects ") (#USAGE EX1)))))
    ((: EX2 (#NUMBERAT (REST LEX1) EX2))
      (: #CALLERR (COMPRESS (LIST EX1 (' " needs a variable, not ") EX2 (' ": ") (#USAGE EX1))))))
  LEX1))

% #NUMBERAT: a number typed among the arguments LEX1 where the command
  takes a variable: at a position in the list that ends the numbers of
  arguments LEX2; else FALSE. EX1 is an argument. %
PUTD (#NUMBERAT (FUNCTION (LEX1 LEX2 EX1)
  (LOOP
    ((NOT (INTEGER (FIRST LEX2))))
    (: LEX2 (REST LEX2)))
  (: LEX2 (FIRST LEX2))
  (LOOP
    ((ATOM LEX2) FALSE)
    (: EX1 (FIRST (NTHNODE LEX1 (POP LEX2))))
    ((INTEGER EX1) EX1))))

% #REFUSE: the command EX1 refuses an argument, through BREAK (Continue
  gives FALSE), saying what it needs (EX2) and its usage. %
PUTD (#REFUSE (FUNCTION (EX1 EX2)
  (BREAK FALSE (COMPRESS (LIST EX1 (' " ") EX2 (' ": ") (#USAGE EX1))))))

% HELP: its argument is a name, not evaluated (a flag's value is not the
  name). %
PUTD (HELP (SUBROUTINE (NAME LINES)
  ((NOT NAME) (#HELPLIST))
  (: LINES (#HELPENTRY NAME))
  ((NOT LINES)
    (PRINT (COND
      ((: LINES (#HELPPLACE NAME)) (COMPRESS (LIST NAME (' " is not in this program; ") LINES (' " has it"))))
      ((COMPRESS (LIST (' "No help for ") NAME (' "; HELP(); lists the commands."))))))
    (NEWLINE)
    FALSE)
  (PRINT (FIRST LINES))
  (LOOP
    (NEWLINE)
    (: LINES (REST LINES))
    ((NOT LINES) TRUE)
    (SPACES 2)
    (PRINT (FIRST LINES)))))

% #HELPLINE: one line of HELP(): the usage of the entry EX1 padded to the
  column EX2, and what the command does. %
PUTD (#HELPLINE (FUNCTION (EX1 EX2)
  (SPACES 2)
  (PRINT (FIRST EX1))
  (SPACES (- (+ EX2 2) (LENGTH (FIRST EX1))))
  (PRINT (SECOND EX1))
  (NEWLINE)))

% #HELPLIST: HELP(). Each group's title and its commands that this
  program has, the usage padded to one column, in two passes: the first
  (EX3 FALSE) finds the widest usage (EX1), the second prints, a title
  (EX4) only before the first command of its group shown. Then the
  commands each other program has. LEX1 holds the groups (then the
  programs) still to do, LEX2 a group's commands, EX2 an entry (then a
  program). %
PUTD (#HELPLIST (FUNCTION (LEX1 LEX2 EX1 EX2 EX3 EX4)
  (: EX1 0)
  (LOOP
    (: LEX1 #HELPGROUPS)
    (LOOP
      ((NOT LEX1))
      (: LEX2 (POP LEX1))
      (: EX4 (FIRST LEX2))
      (LOOP
        ((NOT (: LEX2 (REST LEX2))))
        (: EX2 (GET (' HELP) (FIRST (FIRST LEX2))))
        (COND
          ((OR (ATOM EX2) (#HELPPLACE (FIRST (FIRST LEX2)))))
          ((NOT EX3) (COND ((< EX1 (LENGTH (FIRST EX2))) (: EX1 (LENGTH (FIRST EX2))))))
          ((IDENTITY EX4) (PRINT EX4) (NEWLINE) (: EX4 FALSE) (#HELPLINE EX2 EX1))
          ((#HELPLINE EX2 EX1)))))
    ((IDENTITY EX3))
    (: EX3 TRUE))
  (: LEX1 #HELPWHERE)
  (LOOP
    ((NOT LEX1))
    (: LEX2 (POP LEX1))
    (: EX2 (FIRST LEX2))
    (: EX3 FALSE)
    (LOOP
      ((NOT (: LEX2 (REST LEX2))))
      (COND ((#HELPPLACE (FIRST LEX2))
        (COND ((NOT EX3) (PRINT (COMPRESS (LIST (' "In ") EX2 (' ":")))) (: EX3 TRUE)))
        (COND ((< 70 (SPACES)) (NEWLINE) (SPACES 2)))
        (SPACES 1)
        (PRINT (FIRST LEX2)))))
    (COND (EX3 (NEWLINE))))
  (PRINT (' "HELP(NAME); shows one of them."))
  (NEWLINE)
  TRUE))
