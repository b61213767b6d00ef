% The surface-language printer: PRTMATH writes a value back in infix.      %
% Load through DRIVER: each line is one pair "definer argument".           %
% The last line, STOPLOAD FALSE, tells a file loader where to stop; read   %
% by DRIVER itself it is a harmless call of an undefined name.             %
% Needs the number forms of lib/algebra/forms.lsp and the LBP and RBP      %
% properties of the operator table that the surface reader puts.           %
% Contexts: LCONT is the right binding power of the operator to the left   %
% of the expression, RCONT the left binding power of the one to its right; %
% the printers below see them through dynamic binding.                     %
% Switches. PRTPAREN, PRTSTAR and DISPLAY stay unassigned (on).            %
EVAL ((: PRTSLASH TRUE))
EVAL ((: POINT FALSE))
EVAL ((: TAB 3))
EVAL ((: INDENT 2))
PUTD (GETLBP (FUNCTION (OP) (GET (' LBP) OP)))
PUTD (GETRBP (FUNCTION (OP) (GET (' RBP) OP)))
% Decimal mode: POINT a non-negative integer. A negative POINT is taken as %
% FALSE, so numbers still print, as fractions.                             %
PUTD (PRTDECIMAL (FUNCTION () (AND (INTEGER POINT) (NOT (NEGATIVE POINT)))))
PUTD (PRTMATH (FUNCTION (EX1 LCONT RCONT) (OR (INTEGER LCONT) (: LCONT 0)) (OR (INTEGER RCONT) (: RCONT 0)) ((OR (ATOM EX1) (NUMBER EX1)) (PRTATOM EX1)) ((ATOM (FIRST EX1)) ((APPLY (GET (' PRTMATH) (FIRST EX1)) (REST EX1)) TRUE) (PRTGEN (FIRST EX1) (REST EX1))) ((ATOM (FFIRST EX1)) (PRTWHEN EX1)) (PRTBLOCK EX1)))
% Generic printing of a form, parenthesised as its context requires. %
PUTD (PRTGEN (FUNCTION (OP ARGS) (PRTPAR OP (' "(")) (PRTOPER OP ARGS) (PRTPAR OP (' ")")) TRUE))
PUTD (PRTPAR (FUNCTION (OP P) ((AND (GETRBP OP) (> RCONT (GETRBP OP))) (PRINT P)) ((AND (GETLBP OP) (NOT (< LCONT (GETLBP OP)))) (PRINT P))))
PUTD (PRTSPC (FUNCTION (OP POW) ((OR (NOT (INTEGER POW)) (< POW 120) (> (LENGTH OP) 1)) (SPACES 1))))
PUTD (PRTOPER (FUNCTION (OP ARGS L R PREV) (: L (GETLBP OP)) (: R (GETRBP OP)) ((ATOM ARGS) (PRTFUNC OP ARGS)) ((ATOM (REST ARGS)) ((IDENTITY R) (PRINT OP) (PRTSPC OP R) ((OR PRTPAREN (AND (NOT (ATOM (FIRST ARGS))) (GETLBP (FFIRST ARGS)))) (PRINT (' "(")) (PRTMATH (FIRST ARGS)) (PRINT (' ")"))) (PRTMATH (FIRST ARGS) R RCONT)) ((IDENTITY L) (PRTMATH (FIRST ARGS) 0 L) (PRTSPC OP L) (PRINT OP)) (PRTFUNC OP ARGS)) ((NOT (AND L R)) (PRTFUNC OP ARGS)) (PRTMATH (FIRST ARGS) 0 L) (: PREV (FIRST ARGS)) (: ARGS (REST ARGS)) (LOOP ((ATOM ARGS)) (COND ((AND (EQ OP (' *)) (NOT PRTSTAR) (NOT (PRTSTARRED PREV (FIRST ARGS)))) (SPACES 1)) (TRUE (PRTSPC OP L) (PRINT OP) (PRTSPC OP R))) (: PREV (FIRST ARGS)) (: ARGS (REST ARGS)) (COND ((ATOM ARGS) (PRTMATH PREV R 0)) (TRUE (PRTMATH PREV R L))))))
PUTD (PRTFUNC (FUNCTION (F ARGS) (PRINT F) (SPACES 1) (PRTLIST ARGS)))
PUTD (PRTELEMS (FUNCTION (L) (LOOP ((ATOM L)) (PRTMATH (FIRST L)) (: L (REST L)) ((ATOM L)) (PRINT (' ",")) (SPACES 1))))
PUTD (PRTLIST (FUNCTION (L) (PRINT (' "(")) (PRTELEMS L) (PRINT (' ")"))))
% Atoms and numbers. %
PUTD (PRTATOM (FUNCTION (X) ((OR (NAME X) (EQ X 0)) (PRINT X)) ((OR (INTEGER X) (PRTDECIMAL)) (PRTPOINT (NUM X) (DEN X) POINT)) ((NOT (NUMBER X)) (PRINT X)) (PRTMATH (LIST (' /) (NUM X) (DEN X)) LCONT RCONT)))
% Decimal n/d with at most k digits after the point, truncated. %
PUTD (PRTPOINT (FUNCTION (N D K PRTSLASH Q P) ((NEGATIVE N) (: P (AND (INTEGER RCONT) (> RCONT 130))) (COND (P (PRINT (' "(")))) (PRINT (' -)) (PRTPOINT (- N) D K) (COND (P (PRINT (' ")")))) TRUE) (: Q (DIVIDE N D)) (PRINT (FIRST Q)) ((ZERO (REST Q)) TRUE) (PRINT (' ".")) (LOOP ((OR (NOT (INTEGER K)) (ZERO K) (ZERO (REST Q)))) (: Q (DIVIDE (* (REST Q) (RADIX)) D)) (: K (- K 1)) (PRTDIGIT (FIRST Q))) TRUE))
PUTD (PRTDIGIT (FUNCTION (D) ((< D 10) (PRINT D)) (PRINT (ASCII (+ D 55)))))
% Sums: a negative coefficient shows as a minus sign between terms. %
PUTD ("PRTMATH+" (FUNCTION LEX1 (PRTSUM LEX1)))
PUTD (PRTSUM (FUNCTION (TERMS TERM) (PRTPAR (' +) (' "(")) (PRTMATH (FIRST TERMS) 0 (GETLBP (' +))) (: TERMS (REST TERMS)) (LOOP ((ATOM TERMS)) (SPACES 1) (: TERM (FIRST TERMS)) (COND ((NEGCOEF TERM) (PRINT (' -)) (: TERM (NEGFORM TERM))) (TRUE (PRINT (' +)))) (SPACES 1) (: TERMS (REST TERMS)) (COND ((ATOM TERMS) (PRTMATH TERM (GETRBP (' +)) 0)) (TRUE (PRTMATH TERM (GETRBP (' +)) (GETLBP (' +)))))) (PRTPAR (' +) (' ")")) TRUE))
% Products: sign, coefficient and, under PRTSLASH, a denominator. %
PUTD ("PRTMATH*" (FUNCTION LEX1 (PRTPROD (ADJOIN (' *) LEX1))))
PUTD (PRTPROD (FUNCTION (P NUMNUM DENNUM C S NU DE) (: NUMNUM 0) (: DENNUM 0) (: C (COEFF P)) (COND ((AND (NOT (PRTDECIMAL)) (OR (EQ (NUM C) 1) (EQ (NUM C) -1))) (: S (NUM C)) (COND ((EQ S -1) (: P (NEGFORM P))))) (TRUE (: P (CODIV P)) (: S C))) (COND (PRTSLASH (: DE (DEN P)) (: NU (NUM P))) (TRUE (: DE 1))) ((EQ DE 1) ((EQ S -1) (PRTMINUS P) TRUE) ((INTEGER S) FALSE) (PRTPAR (' *) (' "(")) (PRTOPER (' *) (ADJOIN S (LISTPROD P))) (PRTPAR (' *) (' ")")) TRUE) (PRTMATH (LIST (' /) (MULTFORM S NU) DE) LCONT RCONT) TRUE))
PUTD (PRTMINUS (FUNCTION (P) ((PRODUCT P) (PRTPAR (' *) (' "(")) (PRTOPER (' *) (ADJOIN (LIST (' -) (SECOND P)) (RREST P))) (PRTPAR (' *) (' ")"))) (PRTMATH (LIST (' -) P) LCONT RCONT)))
% Powers with a negative exponent print as reciprocals under PRTSLASH. %
PUTD ("PRTMATH^" (FUNCTION (B E) ((NOT PRTSLASH) FALSE) ((NOT (NEGCOEF E)) FALSE) ((EQ E -1) (PRTMATH (LIST (' /) 1 B) LCONT RCONT) TRUE) (PRTMATH (LIST (' /) 1 (LIST (' ^) B (NEGFORM E))) LCONT RCONT) TRUE))
% Unary minus; the two-operand form is left to the generic printing. %
PUTD ("PRTMATH-" (FUNCTION LEX1 ((ATOM LEX1) FALSE) ((NOT (ATOM (REST LEX1))) FALSE) (PRTNEG (FIRST LEX1))))
PUTD (PRTNEG (FUNCTION (A P) (: P (> RCONT 130)) (COND (P (PRINT (' "(")))) (PRINT (' -)) (PRTMATH A 130 (COND (P 0) (TRUE RCONT))) (COND (P (PRINT (' ")")))) TRUE))
% Rows, columns and subscripts. A column lines up under its first element. %
PUTD ("PRTMATH[" (FUNCTION LEX1 (PRINT (' "[")) (PRTELEMS LEX1) (PRINT (' "]")) TRUE))
PUTD ("PRTMATH{" (FUNCTION LEX1 (PRTCOLUMN LEX1)))
PUTD (PRTCOLUMN (FUNCTION (L COL) (PRINT (' "{")) (: COL (SPACES)) (LOOP ((ATOM L)) (PRTMATH (FIRST L)) (: L (REST L)) ((ATOM L)) (PRINT (' ",")) (NEWLINE) (SPACES COL)) (PRINT (' "}")) TRUE))
PUTD (PRTMATHSUBSCR (FUNCTION LEX1 (PRTMATH (FIRST LEX1) LCONT (GETLBP (' "["))) (APPLY (' "PRTMATH[") (REST LEX1)) TRUE))
% Logarithms: LN for base #E, LOG for the default base LOGBAS. %
PUTD (PRTMATHLOG (FUNCTION (X B) ((EQ B (' #E)) (PRTMATH (LIST (' LN) X) LCONT RCONT) TRUE) ((= B LOGBAS) (PRTGEN (' LOG) (LIST X))) FALSE))
PUTD ("PRTMATH'" (FUNCTION (X) (PRINT (' "'")) (PRINT X) TRUE))
PUTD (PRTMATHIDENTITY (FUNCTION (X) (PRTMATH X LCONT RCONT) TRUE))
% Statements: WHEN clauses, blocks, bodies, loops, COND, CATCH, definitions. %
PUTD (PRTWHEN (FUNCTION (EX1) (PRINT (' WHEN)) (SPACES 1) (: TAB (+ TAB INDENT)) (PRTMATH (FIRST EX1)) (COND ((ATOM (REST EX1))) ((AND (ATOM (SECOND EX1)) (ATOM (RREST EX1))) (PRINT (' ",")) (SPACES 1) (PRTMATH (SECOND EX1))) (TRUE (PRINT (' ",")) (PRTBODY (REST EX1) TAB))) (: TAB (- TAB INDENT)) (SPACES 1) (PRINT (' EXIT)) TRUE))
PUTD (PRTBLOCK (FUNCTION (EX1) (PRINT (' BLOCK)) (PRTBODY EX1 (+ TAB INDENT)) (NEWLINE) (SPACES TAB) (PRINT (' ENDBLOCK)) TRUE))
PUTD (PRTBODY (FUNCTION (TASKS TAB PRTSLASH) (LOOP ((ATOM TASKS)) (NEWLINE) (SPACES TAB) (PRTMATH (FIRST TASKS)) (: TASKS (REST TASKS)) ((ATOM TASKS)) (PRINT (' ","))) TRUE))
PUTD (PRTMATHLOOP (FUNCTION LEX1 (PRINT (' LOOP)) (PRTBODY LEX1 (+ TAB INDENT)) (NEWLINE) (SPACES TAB) (PRINT (' ENDLOOP)) TRUE))
PUTD (PRTMATHCOND (FUNCTION LEX1 (PRINT (' COND)) (SPACES 1) (PRINT (' "(")) (PRTBODY LEX1 (+ TAB INDENT)) (PRINT (' ")")) TRUE))
PUTD (PRTMATHCATCH (FUNCTION LEX1 (PRINT (' CATCH)) (SPACES 1) (PRINT (' "(")) (PRTMATH (FIRST LEX1)) (PRINT (' ",")) (PRTBODY (REST LEX1) (+ TAB INDENT)) (PRINT (' ")")) TRUE))
PUTD (PRTMATHFUNCTION (FUNCTION LEX1 (PRTDEFN LEX1 (' FUNCTION) (' ENDFUN))))
PUTD (PRTMATHSUBROUTINE (FUNCTION LEX1 (PRTDEFN LEX1 (' SUBROUTINE) (' ENDSUB))))
% A definition is (parameters task...); DISPLAY FALSE drops the keyword once. %
PUTD (PRTDEFN (FUNCTION (DEFN KEY ENDKEY) (COND ((NOT DISPLAY) (: DISPLAY TRUE)) (TRUE (PRINT KEY) (SPACES 1))) (COND ((AND (FIRST DEFN) (ATOM (FIRST DEFN))) (PRINT (FIRST DEFN))) (TRUE (PRTLIST (FIRST DEFN)))) (PRINT (' ",")) (PRTBODY (REST DEFN) (+ TAB INDENT)) (NEWLINE) (SPACES TAB) (PRINT ENDKEY) TRUE))
% Juxtaposition (PRTSTAR FALSE): * stays between factors L and R only when %
% L ends in a name and R starts with a parenthesis or binds looser than *. %
% Besides, * stays before a factor that prints with a leading minus or as  %
% a fraction, and before a row when L is a name or an array, since a row   %
% there would read as a subscript.                                         %
PUTD (PRTSTARRED (FUNCTION (L R A) ((AND (NUMBER R) (OR (NOT (INTEGER R)) (NEGATIVE R)))) ((NEGCOEF R)) ((ATOM R) FALSE) ((AND (EQ (FIRST R) (' -)) (NOT (ATOM (REST R))) (ATOM (RREST R)))) (: A (OR (NAME L) (AND (NOT (ATOM L)) (NOT (NUMBER L)) (GETRBP (FIRST L)) (NOT (< (GETRBP (FIRST L)) (GETLBP (' *)))) (RPAR (FIRST L) (SECOND L))))) ((AND (EQ (FIRST R) (' "[")) (OR A (AND (NOT (ATOM L)) (MEMBER (FIRST L) (' (SUBSCR "[" "{"))))))) (AND A (GETLBP (FIRST R)) (OR (> (GETRBP (' *)) (GETLBP (FIRST R))) (LPAR (FIRST R) (SECOND R))))))
PUTD (RPAR (FUNCTION (OP X) ((NAME X)) ((INTEGER X) FALSE) ((NOT (GETRBP OP)) FALSE) ((ATOM X) FALSE) ((OR (NOT (GETLBP (FIRST X))) (> (GETLBP (FIRST X)) (GETRBP OP))) (RPAR (FIRST X) (SECOND X))) FALSE))
PUTD (LPAR (FUNCTION (OP X) ((ATOM X) FALSE) ((NOT (GETLBP OP)) FALSE) ((AND (GETRBP (FIRST X)) (< (GETRBP (FIRST X)) (GETLBP OP)))) (LPAR (FIRST X) (SECOND X))))
% The dispatch table. %
EVAL ((PUT (' PRTMATH) (' +) (' "PRTMATH+")))
EVAL ((PUT (' PRTMATH) (' *) (' "PRTMATH*")))
EVAL ((PUT (' PRTMATH) (' ^) (' "PRTMATH^")))
EVAL ((PUT (' PRTMATH) (' -) (' "PRTMATH-")))
EVAL ((PUT (' PRTMATH) (' "[") (' "PRTMATH[")))
EVAL ((PUT (' PRTMATH) (' "{") (' "PRTMATH{")))
EVAL ((PUT (' PRTMATH) (' SUBSCR) (' PRTMATHSUBSCR)))
EVAL ((PUT (' PRTMATH) (' LOG) (' PRTMATHLOG)))
EVAL ((PUT (' PRTMATH) (' "'") (' "PRTMATH'")))
EVAL ((PUT (' PRTMATH) (' IDENTITY) (' PRTMATHIDENTITY)))
EVAL ((PUT (' PRTMATH) (' LOOP) (' PRTMATHLOOP)))
EVAL ((PUT (' PRTMATH) (' COND) (' PRTMATHCOND)))
EVAL ((PUT (' PRTMATH) (' CATCH) (' PRTMATHCATCH)))
EVAL ((PUT (' PRTMATH) (' FUNCTION) (' PRTMATHFUNCTION)))
EVAL ((PUT (' PRTMATH) (' SUBROUTINE) (' PRTMATHSUBROUTINE)))
STOPLOAD FALSE
