% HELP: the command table. Each command is a property of the symbol HELP,
  put under the command's name: a list of lines, the usage first, then one
  line on what it does, then any further lines that HELP(NAME) shows. HELP()
  lists every command with its usage and that one line, in alphabetical
  order; HELP(NAME) shows all the lines of one. Every library puts the
  entries of the commands it defines, in its own file, the same way
  (PUT (HELP NAME ("USAGE" "what it does" ...))), whatever the load order:
  the calculus its DIF and INT, the solver SOLVE, the application DOKAI. The
  README's command list is the output of HELP(), and a test holds the two
  together: a new entry goes into both. The entries below are those of the
  surface language, the workspace commands and the algebra core. %

PUT (HELP ABS ("ABS(EX)" "absolute value"))
PUT (HELP BLOCK ("BLOCK WHEN ... ENDBLOCK" "if-then-else: the first WHEN clause that holds"
  "BLOCK WHEN X<0, -1 EXIT, WHEN X=0, 0 EXIT, 1 ENDBLOCK: a WHEN clause whose"
  "test holds ends the BLOCK with the value of its last task; the tasks after"
  "the clauses run when none holds."))
PUT (HELP CONJ ("CONJ(EX)" "complex conjugate: #I replaced by -#I"))
PUT (HELP DEN ("DEN(EX)" "denominator of EX; NUM(EX) is its numerator"))
PUT (HELP DEPENDS ("DEPENDS(F(X, Y))" "declares that F depends on X and Y"
  "Afterwards FREE(F, X) is FALSE."))
PUT (HELP DIVOUT ("DIVOUT(EX, X)" "cancels the gcd of numerator and denominator"))
PUT (HELP DOS ("DOS()" "runs the shell; EXIT there comes back to KAI"))
PUT (HELP ECHO ("ECHO: TRUE" "a file read by RDS is shown, pausing after each"))
PUT (HELP EVSUB ("EVSUB(EX, OLD, NEW)" "substitutes NEW for OLD in EX and simplifies"
  "EVSUB(X^2 + X, X, 2) gives 6; SUB does the same without simplifying."))
PUT (HELP EXP ("EXP(EX)" "the exponential, #E^EX"))
PUT (HELP EXPAND ("EXPAND(EX)" "multiplies out, spreading denominators over terms"
  "EXPAND((X+1)^2) gives 1 + 2*X + X^2; EXPAND((X+1)/(X*(X+2))) gives"
  "X/(2*X + X^2) + 1/(2*X + X^2)."))
PUT (HELP EXPD ("EXPD(EX)" "expanded numerator over expanded common denominator"
  "EXPD(1/X + 1/(X+1)) gives (1 + 2*X)/(X + X^2)."))
PUT (HELP FCTR ("FCTR(EX)" "common denominator, common factors pulled out"
  "FCTR(X^2*Y + X*Y^2) gives X*Y*(X + Y). Only common factors come out: a sum"
  "such as X^2 - 1 stays as it is."))
PUT (HELP FLAGS ("FLAGS()" "lists the simplifier's control flags and values"))
PUT (HELP FREE ("FREE(EX, X)" "TRUE when EX does not involve X"))
PUT (HELP FUNCTION ("FUNCTION F(X), ... ENDFUN" "defines F; the value is that of the last task"
  "FUNCTION FACT(N), WHEN N=0, 1 EXIT, N*FACT(N-1) ENDFUN defines FACT."
  "SUBROUTINE F(X), ... ENDSUB is the same, with the arguments unevaluated."
  "Redefining asks Abort, Redefine? at the console."))
PUT (HELP GCON ("GCON()" "shows the memory gauge at collections; GCOFF() hides it"))
PUT (HELP HELP ("HELP(NAME)" "the usage of one command; HELP() lists them all"))
PUT (HELP LN ("LN(EX)" "natural logarithm, LOG(EX, #E)"
  "LN(X^2) gives 2*LN(X): the logarithm rules treat symbols as positive."))
PUT (HELP LOAD ("LOAD(NAME)" "loads the workspace NAME.SYS that SAVE wrote"))
PUT (HELP LOG ("LOG(EX, B)" "logarithm of EX to the base B"))
PUT (HELP LOGEXPD ("LOGEXPD(EX, N)" "EX simplified again under the logarithm setting N"
  "LOGEXPD is also the flag itself, 210 when KAI starts: with it X^N is"
  "written #E^(N*LN(X)); LOGEXPD: 30$ keeps X^N. See the README."))
PUT (HELP LOOP ("LOOP ... ENDLOOP" "repeats its tasks until a WHEN clause exits"
  "I: 0$ LOOP I: I+1, WHEN I=10, I EXIT ENDLOOP; gives 10."))
PUT (HELP PARFRAC ("PARFRAC(EX, X)" "partial fractions of EX in X"
  "The denominator must come factored: with NUMNUM: 0$ the product in"
  "1/((X-1)*(X+1)) stays as it is, and PARFRAC(1/((X-1)*(X+1)), X) gives"
  "1/(2*(-1 + X)) - 1/(2*(1 + X)). Factors with a common divisor fail with"
  "Error: 1/0."))
PUT (HELP PDCG ("PDCG(P, Q, X, 1)" "gcd G and S, T with G = S*P + T*Q"))
PUT (HELP PDIV ("PDIV(P, Q, X)" "quotient and remainder of division in X"))
PUT (HELP PGCD ("PGCD(P, Q, X)" "greatest common divisor of polynomials in X"
  "PGCD(X^2 - 1, X^2 + 2*X + 1, X) gives -2 - 2*X: the gcd up to a factor"
  "free of X."))
PUT (HELP PHIGH ("PHIGH(P, X)" "highest degree of P in X with its coefficient"))
PUT (HELP POINT ("POINT: N" "prints numbers as decimals with N digits"
  "POINT: 5$ 1/3; gives 0.33333 (digits cut off, not rounded); POINT: FALSE$"
  "gives fractions again."))
PUT (HELP PQUOT ("PQUOT(P, Q, X)" "quotient of polynomial division in X"
  "PQUOT(X^3 - 1, X - 1, X) gives 1 + X + X^2."))
PUT (HELP PREM ("PREM(P, Q, X)" "remainder of polynomial division in X"))
PUT (HELP PROPERTY ("PROPERTY S, P, V" "puts V as the P property of S"))
PUT (HELP RATIONALIZE ("RATIONALIZE(EX)" "makes the denominator real"))
PUT (HELP RDS ("RDS(NAME, EXT)" "reads statements from NAME.EXT; RDS() ends it"
  "The file's last statement must be RDS()$, which switches input back to"
  "the console. Statements read so show one ? each, and their values only"
  "when they end with ; (see ECHO)."))
PUT (HELP RECLAIM ("RECLAIM()" "collects garbage; gives the free bytes"))
PUT (HELP SAVE ("SAVE(NAME)" "saves the workspace as NAME.SYS"
  "kai NAME starts on it, LOAD(NAME) goes back to it."))
PUT (HELP SIN ("SIN(EX)" "sine; COS TAN CSC SEC COT and ASIN ... alike"
  "The inverses are ASIN, ACOS, ATAN, ACOT, ACSC and ASEC. The flag TRGEXPD"
  "(-15 when KAI starts) rewrites them: SIN(2*X) gives 2*COS(X)*SIN(X)."))
PUT (HELP SQRT ("SQRT(EX)" "square root"
  "SQRT(X^2) gives X: the root rules treat symbols as positive."))
PUT (HELP SUB ("SUB(EX, OLD, NEW)" "substitutes NEW for OLD in EX, not simplified"))
PUT (HELP SYSTEM ("SYSTEM(N)" "leaves KAI with exit code N (SYSTEM() keeps it)"))
PUT (HELP TRGEXPD ("TRGEXPD(EX, N)" "EX expanded again under the trigonometric setting N"
  "TRGEXPD is also the flag itself, -15 when KAI starts. See the README."))
PUT (HELP WHEN ("WHEN T, ... EXIT" "ends a body or loop when T holds"
  "In a FUNCTION, LOOP or BLOCK: when the test T holds, the enclosing body"
  "ends with the value of the clause's last task."))
PUT (HELP WRS ("WRS(NAME, EXT)" "sends output to NAME.EXT; WRS() closes it"))

% #HELPBEFORE: the name A comes before B in alphabetical order. %
PUTD (#HELPBEFORE (FUNCTION (A B)
  (: A (EXPLODE A))
  (: B (EXPLODE B))
  (LOOP
    ((NOT B) FALSE)
    ((NOT A) TRUE)
    ((< (#HELPCODE (FIRST A)) (#HELPCODE (FIRST B))) TRUE)
    ((> (#HELPCODE (FIRST A)) (#HELPCODE (FIRST B))) FALSE)
    (: A (REST A))
    (: B (REST B)))))

% #HELPCODE: the character code of an element of EXPLODE (digits come as
  numbers). %
PUTD (#HELPCODE (FUNCTION (C) ((INTEGER C) (+ C 48)) (ASCII C)))

% #HELPNAMES: the names in the table, sorted. LEX1 holds the entries still
  to place and EX1 the current name, LEX2 the sorted names and LEX3 those
  before EX1, last first. %
PUTD (#HELPNAMES (FUNCTION (LEX1 LEX2 LEX3 EX1)
  (: LEX1 (REST (' HELP)))
  (LOOP
    ((NOT LEX1) LEX2)
    (: EX1 (FIRST (FIRST LEX1)))
    (: LEX1 (REST LEX1))
    (: LEX3 FALSE)
    (LOOP
      ((NOT LEX2))
      ((#HELPBEFORE EX1 (FIRST LEX2)))
      (: LEX3 (ADJOIN (FIRST LEX2) LEX3))
      (: LEX2 (REST LEX2)))
    (: LEX2 (REVERSE LEX3 (ADJOIN EX1 LEX2))))))

% HELP: its argument is a name, not evaluated (a flag's value is not the
  name). %
PUTD (HELP (SUBROUTINE (NAME LINES)
  ((NOT NAME)
    (: LINES (#HELPNAMES))
    (LOOP
      ((NOT LINES))
      (: NAME (GET (' HELP) (FIRST LINES)))
      (PRINT (FIRST NAME))
      (SPACES (COND ((< (LENGTH (FIRST NAME)) 24) (- 24 (LENGTH (FIRST NAME)))) (1)))
      (PRINT (SECOND NAME))
      (NEWLINE)
      (: LINES (REST LINES)))
    (PRINT (' "HELP(NAME); shows one of them."))
    (NEWLINE)
    TRUE)
  (: LINES (GET (' HELP) NAME))
  ((NOT LINES)
    (PRINT (COMPRESS (LIST (' "No help for ") NAME (' "; HELP(); lists the commands."))))
    (NEWLINE)
    FALSE)
  (PRINT (FIRST LINES))
  (LOOP
    (NEWLINE)
    (: LINES (REST LINES))
    ((NOT LINES) TRUE)
    (SPACES 2)
    (PRINT (FIRST LINES)))))
