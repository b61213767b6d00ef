% The symmetry application: its switches and run state, the scratch     %
% files, and DOKAI, which checks the user's system and forms its        %
% determining equations (the phases are in prolong.lsp).                %
% Load through DRIVER after the algebra library: each line is one pair  %
% "definer argument". The last line, STOPLOAD FALSE, tells a file       %
% loader where to stop.                                                  %
% The system: NIND# independent variables X1 ... Xp, NDEP# dependent    %
% ones written U(1) ... U(q), their derivatives U(i, j1, j2, ...) with   %
% ascending indices; DE# the column of equations, DV# the column of the  %
% derivatives they are solved for (a negated entry only substitutes).    %
% The infinitesimals are XXX1 ... XXXp and UUU1 ... UUUq; the answers    %
% XXX#j == ... and UUU#i == ..., arbitrary functions F#(n, vars...).     %
% Both counts are limited to 9 (MAXVARS#): the names X1 ... X9 are made  %
% when the workspace is built, and U depends on them between runs.       %

% The names in order of creation, so that sums print X1 before X2 and    %
% U1 before the X variables.                                             %
EVAL ((: UULIST# (' (U1 U2 U3 U4 U5 U6 U7 U8 U9))))
EVAL ((: XXLIST# (' (X1 X2 X3 X4 X5 X6 X7 X8 X9))))
EVAL ((: MAXVARS# 9))
EVAL ((: XLIST# XXLIST#))
EVAL ((DEPENDS (' (U X1 X2 X3 X4 X5 X6 X7 X8 X9))))

% Switches at their shipped values. FACANS#, PAUSE, EULER, TRIG5,       %
% FULLIC, ICNEQ, DOSOLV and BIGINTCON stay unassigned, that is on.       %
EVAL ((: LOOKDF# FALSE))
EVAL ((: PROL# FALSE))
EVAL ((: SCUT# TRUE))
EVAL ((: ISC# FALSE))
EVAL ((: SHOW# FALSE))
EVAL ((: TRYINT# FALSE))
EVAL ((: AUTOSAVE# FALSE))
EVAL ((: STOP# FALSE))
EVAL ((: NOP# 8))
EVAL ((: ORDF FALSE))
EVAL ((: BACK# 1))
EVAL ((: TARGET# FALSE))
EVAL ((: SUBST# FALSE))

% Run state. %
EVAL ((: A# FALSE))
EVAL ((: B# FALSE))
EVAL ((: P# FALSE))
EVAL ((: V# FALSE))
EVAL ((: NZC# FALSE))
EVAL ((: NZCAT# FALSE))
EVAL ((: ALG# FALSE))
EVAL ((: NF# 0))
EVAL ((: NEQ# 0))
EVAL ((: UUUXXX# FALSE))
EVAL ((: SUBLIST1# FALSE))
EVAL ((: XTND# FALSE))
EVAL ((: UXLIST# FALSE))
EVAL ((: EPLIST# FALSE))
% The character # as a symbol, for the code names of kernels. %
EVAL ((: SHARP# (ASCII 35)))

% The simplifier settings of the application. %
PUTD (FLAGSET (FUNCTION ()
  (: PWREXPD 6)
  (: BASEXP 30)
  (: NUMNUM 30)
  (: DENDEN 30)
  (: DENNUM 30)
  (: EXPBAS 30)
  (: NUMDEN 0)
  (: LOGEXPD 210)
  TRUE))

% Small helpers. %
PUTD (GETNTH (FUNCTION (LEX1 EX1)
  ((NOT (INTEGER EX1)) FALSE)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((NOT (POSITIVE (: EX1 (- EX1 1)))) (FIRST LEX1))
    (: LEX1 (REST LEX1)))))
PUTD (EVCOMPRESS (FUNCTION (LEX1) (EVAL (COMPRESS LEX1))))
% The number of terms of an expression: 0 for 0, those of a sum, else 1. %
PUTD (NTERMS# (FUNCTION (EX1) ((EQ EX1 0) 0) ((SUM EX1) (- (LENGTH EX1) 1)) 1))
PUTD (COLUMN# (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' {)))))
% The number of determining equations: the length of A# less the       %
% marker and the answer equations.                                      %
PUTD (LA# (FUNCTION (EX1)
  (: EX1 (- (- (- (LENGTH A#) 1) NDEP#) NIND#))
  ((AND (INTEGER EX1) (NEGATIVE EX1)) 0)
  EX1))
PUTD (KTERM (FUNCTION (LEX1 EX1)
  (: EX1 0)
  (LOOP
    ((ATOM LEX1) EX1)
    (((NOT (OR (EQ (FIRST LEX1) (' {)) (EQUATION (FIRST LEX1))))
       (: EX1 (+ EX1 (NTERMS# (FIRST LEX1))))))
    (: LEX1 (REST LEX1)))))
PUTD (SA# (FUNCTION () (LIST (LA#) (KTERM A#))))

% Dependency declarations: all of a symbol's are removed. %
PUTD (NODEPS# (FUNCTION (EX1 LEX1 LEX2)
  (: LEX1 (REST EX1))
  (LOOP
    ((ATOM LEX1))
    (((AND (NOT (ATOM (FIRST LEX1))) (EQ (RFIRST LEX1) (' DEPENDS)))
       (PUSH (FFIRST LEX1) LEX2)))
    (: LEX1 (REST LEX1)))
  (LOOP
    ((ATOM LEX2) TRUE)
    (PUT EX1 (POP LEX2) FALSE))))
% U depends on X1 ... X9 again, and XLIST# is the full list. %
PUTD (UDEPS9# (FUNCTION ()
  (NODEPS# (' U))
  (DEPENDS (ADJOIN (' U) XXLIST#))
  (: XLIST# XXLIST#)))

% The first n elements of a list. %
PUTD (FIRSTN# (FUNCTION (LEX1 EX1 LEX2)
  (LOOP
    ((OR (ATOM LEX1) (NOT (POSITIVE EX1))) (REVERSE LEX2))
    (PUSH (POP LEX1) LEX2)
    (: EX1 (- EX1 1)))))

% DPNDS: the variable lists of a run and the dependencies of U and of   %
% the infinitesimals. %
PUTD (DPNDS (FUNCTION (EX1 EX2 LEX1)
  (: UUUXXX# FALSE)
  (: XLIST# (FIRSTN# XXLIST# NIND#))
  (: UXLIST# XLIST#)
  (: EPLIST# XLIST#)
  (NODEPS# (' U))
  (DEPENDS (ADJOIN (' U) XLIST#))
  (: EX1 NDEP#)
  (LOOP
    ((NOT (POSITIVE EX1)))
    (: UXLIST# (ADJOIN (COMPRESS (LIST (' U) EX1)) UXLIST#))
    (: EPLIST# (ADJOIN (LIST (' U) EX1) EPLIST#))
    (: EX1 (- EX1 1)))
  (: EX1 NDEP#)
  (LOOP
    ((NOT (POSITIVE EX1)))
    (: EX2 (COMPRESS (LIST (' UUU) EX1)))
    (: UUUXXX# (ADJOIN EX2 UUUXXX#))
    (NODEPS# EX2)
    (DEPENDS (ADJOIN EX2 EPLIST#))
    (: EX1 (- EX1 1)))
  (: EX1 NIND#)
  (LOOP
    ((NOT (POSITIVE EX1)) TRUE)
    (: EX2 (COMPRESS (LIST (' XXX) EX1)))
    (((EQ (EVAL EX2) EX2) (: UUUXXX# (ADJOIN EX2 UUUXXX#))))
    (NODEPS# EX2)
    (DEPENDS (ADJOIN EX2 EPLIST#))
    (: EX1 (- EX1 1)))))

% Scratch files: one object in list notation, names quoted so that READ %
% gives them back, no line breaking. A file is written whole: the new    %
% text goes to a file of its own that replaces the old one, with an end  %
% mark holding its length and check value, only when it is complete, so  %
% an interruption or a full disk leaves the old file as it was. RDISK    %
% refuses a file whose end mark is missing or does not fit, naming it.   %
% EX1 is the object, EX2, EX3 and EX4 the file's name, extension and    %
% drive.                                                                %
PUTD (WDISK (FUNCTION (EX1 EX2 EX3 EX4 ECHO LINELENGTH PRINT)
  ((NOT (#WRS EX2 EX3 EX4 (' WHOLE))) FALSE)
  (PRINTLINE EX1)
  (#WRS FALSE TRUE)
  TRUE))
% EX1, EX2 and EX3 are the file's name, extension and drive, EX4 the    %
% object read.                                                          %
PUTD (RDISK (FUNCTION (EX1 EX2 EX3 ECHO EX4)
  ((NOT (#RDS EX1 EX2 EX3 TRUE)) FALSE)
  (: EX4 (READ))
  (RDS)
  EX4))
% LOCKRUN#: one session per directory. Opening SAVEA#.KAI to be written  %
% whole takes the session's lock on the directory's scratch files;       %
% closing it with nothing written leaves the file as it was. FALSE,      %
% after the message naming the file, when another session holds it.     %
PUTD (LOCKRUN# (FUNCTION ()
  ((NOT (#WRS (' SAVEA#) (' KAI) FALSE (' WHOLE))) FALSE)
  (#WRS FALSE TRUE)
  TRUE))

% REFUSE#: a message, printed on a line of its own, then BREAK with no  %
% message of its own: at the console the menu, where Continue leaves     %
% DOKAI with FALSE, in a batch run a failed statement. The parts are     %
% texts (printed as they are) or expressions (printed in infix).         %
PUTD (REFUSE# (FUNCTION (LEX1)
  (NEWLINE)
  (LOOP
    ((ATOM LEX1))
    (COND
      ((NAME (FIRST LEX1)) (PRINT (FIRST LEX1)))
      ((PRTMATH (FIRST LEX1))))
    (: LEX1 (REST LEX1)))
  (NEWLINE)
  (BREAK FALSE FALSE)))

% The checks of DOKAI's inputs, each giving FALSE or the message parts. %
PUTD (COUNTOK# (FUNCTION (EX1)
  (AND (INTEGER EX1) (POSITIVE EX1) (NOT (< MAXVARS# EX1)))))
% An infinitesimal fixed beforehand must hold a number. %
PUTD (PRESETS# (FUNCTION (EX1 EX2 EX3)
  (: EX1 1)
  (LOOP
    ((< NDEP# EX1))
    (: EX2 (COMPRESS (LIST (' UUU) EX1)))
    (: EX3 (EVAL EX2))
    ((NOT (OR (EQ EX3 EX2) (NUMBER EX3))) (LIST EX2 (' " must be unassigned or a number")))
    (: EX1 (+ EX1 1)))
  (: EX1 1)
  (LOOP
    ((< NIND# EX1) FALSE)
    (: EX2 (COMPRESS (LIST (' XXX) EX1)))
    (: EX3 (EVAL EX2))
    ((NOT (OR (EQ EX3 EX2) (NUMBER EX3))) (LIST EX2 (' " must be unassigned or a number")))
    (: EX1 (+ EX1 1)))))
% A U form: (U i j ...). %
PUTD (UFORM# (FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' U)))))
% The first U form of an expression whose indices are out of range:    %
% i from 1 to NDEP#, every j from 1 to NIND#. %
PUTD (BADU# (FUNCTION (EX1 LEX1)
  ((ATOM EX1) FALSE)
  ((UFORM# EX1)
    (: LEX1 (REST EX1))
    ((ATOM LEX1) EX1)
    ((NOT (AND (INTEGER (FIRST LEX1)) (POSITIVE (FIRST LEX1)) (NOT (< NDEP# (FIRST LEX1))))) EX1)
    (LOOP
      ((ATOM (: LEX1 (REST LEX1))) FALSE)
      ((NOT (AND (INTEGER (FIRST LEX1)) (POSITIVE (FIRST LEX1)) (NOT (< NIND# (FIRST LEX1))))) EX1)))
  (LOOP
    ((ATOM EX1) FALSE)
    ((BADU# (FIRST EX1)))
    (: EX1 (REST EX1)))))
% Whether a derivative form stands where prolongation would take it for  %
% a constant: anywhere but in sums, products and bases of numeric powers. %
PUTD (HIDDENU# (FUNCTION (EX1 LEX1)
  ((ATOM EX1) FALSE)
  ((UFORM# EX1) FALSE)
  ((OR (SUM EX1) (PRODUCT EX1) (EQUATION EX1))
    (: LEX1 (REST EX1))
    (LOOP
      ((ATOM LEX1) FALSE)
      ((HIDDENU# (FIRST LEX1)))
      (: LEX1 (REST LEX1))))
  ((AND (POWER EX1) (NUMBER (THIRD EX1))) (HIDDENU# (SECOND EX1)))
  (FINDU EX1)))
% The first name in an equation that looks like a variable of the      %
% system but is none: Ui (the unknown ui is written U(i)) or Xj with j  %
% past NIND#; EX2 is the digit. Read as a constant parameter, it would give wrong          %
% equations. The letters are made from their codes (85 U, 88 X), as      %
% names quoted here would come before the user's in sums.                %
PUTD (BADNAME# (FUNCTION (EX1 LEX1 EX2)
  ((NAME EX1)
    (: LEX1 (EXPLODE EX1))
    ((NOT (EQ (LENGTH LEX1) 2)) FALSE)
    (: EX2 (- (ASCII (SECOND LEX1)) 48))
    ((NOT (AND (< 0 EX2) (< EX2 10))) FALSE)
    ((EQ (FIRST LEX1) (ASCII 85)) EX1)
    ((AND (EQ (FIRST LEX1) (ASCII 88)) (< NIND# EX2)) EX1)
    FALSE)
  (LOOP
    ((ATOM EX1) FALSE)
    ((BADNAME# (FIRST EX1)))
    (: EX1 (REST EX1)))))
% The derivative of a DV# entry without its sign, or FALSE. %
PUTD (DVOF# (FUNCTION (EX1)
  (((AND (PRODUCT EX1) (EQ (SECOND EX1) -1) (ATOM (RRREST EX1))) (: EX1 (THIRD EX1))))
  ((AND (UFORM# EX1) (NOT (ATOM (RREST EX1)))) EX1)
  FALSE))
PUTD (NEGDV# (FUNCTION (EX1) (AND (PRODUCT EX1) (EQ (SECOND EX1) -1))))
% An equation written lhs == rhs means lhs - rhs = 0. %
PUTD (EQEXPR# (FUNCTION (EX1) ((EQUATION EX1) (- (SECOND EX1) (THIRD EX1))) EX1))
% The normal form of an equation: indices sorted, the numerator of its  %
% expansion over a common denominator. %
PUTD (NORMEQ# (FUNCTION (EX1) (EVAL (NUM (EXPD (UORD (EQEXPR# EX1)))))))

% Checks one equation and its entry (both normalized): FALSE, or the    %
% message parts. %
% EX1 is the equation and EX2 its entry, EX3 the derivative the entry   %
% names and EX4 an out-of-range U form.                                 %
PUTD (CHECKEQ# (FUNCTION (EX1 EX2 EX3 EX4)
  ((: EX4 (BADU# EX2)) (LIST (' "Index out of range in ") EX4))
  ((: EX4 (BADU# EX1)) (LIST (' "Index out of range in ") EX4))
  ((NOT (: EX3 (DVOF# EX2))) (LIST EX2 (' " is not a derivative U(i, j, ...)")))
  ((HIDDENU# EX1) (LIST (' "Derivative inside a function in ") EX1))
  ((: EX4 (BADNAME# EX1)) (LIST (' "Unknown ") EX4 (' " in ") EX1 (' ": ui is U(i), Xj up to X") NIND#))
  ((OR (FREE EX1 EX3) (NOT (FREE (DIF (SUB EX1 EX3 BOT#) BOT#) BOT#)))
    (LIST EX2 (' " not linear in ") EX1))
  FALSE))

% The whole check. Returns FALSE or the message parts; on success        %
% NORMDE# and NORMDV# hold the normalized equations and entries.         %
% LEX1 and LEX2 hold the equations and entries still to check (later the %
% normalized ones), EX1 and EX2 the current pair normalized (EX1 first   %
% the answer of PRESETS#, later a derivative), EX3 the answer of         %
% CHECKEQ#, LEX3 and LEX4 the normalized equations and entries, last     %
% first (LEX3 later the equations after the current one, or the          %
% message).                                                              %
PUTD (CHECKSYS# (FUNCTION (LEX1 LEX2 EX1 EX2 LEX3 LEX4 EX3)
  ((NOT (COUNTOK# NIND#)) (LIST (' "NIND# must be an integer from 1 to 9")))
  ((NOT (COUNTOK# NDEP#)) (LIST (' "NDEP# must be an integer from 1 to 9")))
  ((NOT (COLUMN# DE#)) (LIST (' "DE# must be a column {e1, e2, ...}")))
  ((NOT (COLUMN# DV#)) (LIST (' "DV# must be a column {d1, d2, ...}")))
  ((NOT (EQ (LENGTH DE#) (LENGTH DV#))) (LIST (' "N DE# not= N DV#")))
  ((ATOM (REST DE#)) (LIST (' "DE# holds no equation")))
  ((: EX1 (PRESETS#)) EX1)
  (: LEX1 (REST DE#))
  (: LEX2 (REST DV#))
  (LOOP
    ((ATOM LEX1))
    (: EX1 (NORMEQ# (POP LEX1)))
    (: EX2 (EVAL (UORD (POP LEX2))))
    ((: EX3 (CHECKEQ# EX1 EX2)))
    (PUSH EX1 LEX3)
    (PUSH EX2 LEX4))
  ((NOT (ATOM EX3)) EX3)
  (: NORMDE# (REVERSE LEX3))
  (: NORMDV# (REVERSE LEX4))
  (: LEX1 NORMDE#)
  (: LEX2 NORMDV#)
  (LOOP
    ((ATOM LEX2) FALSE)
    (: EX1 (DVOF# (POP LEX2)))
    (POP LEX1)
    (: LEX3 LEX1)
    (LOOP
      ((ATOM LEX3))
      ((NOT (FREE (FIRST LEX3) EX1)) (: LEX3 (LIST (' "Circular or repeated sub of ") EX1)))
      (POP LEX3))
    ((NOT (ATOM LEX3)) LEX3))))

% DOKAI: forms the determining equations of the system in DE#, DV#,   %
% NIND#, NDEP#. Answers the label with the number of determining       %
% equations and their number of terms; A# holds them and the answers.   %
% EX1 is the answer of CHECKSYS# and then the number of the equation    %
% being prolonged; LEX1, LEX2, EX2 and EX3 are not used.                %
PUTD (DOKAI (FUNCTION (EX1 LEX1 LEX2 EX2 EX3)
  (PRINT (' "DOKAI - point symmetries of differential equations"))
  (NEWLINE)
  ((NOT (LOCKRUN#)) FALSE)
  (FLAGSET)
  (: @ 0)
  (: NF# 0)
  (: A# FALSE)
  (: NZC# FALSE)
  (: V# FALSE)
  (: STOP# FALSE)
  (: XTND# FALSE)
  (: TRYINT# FALSE)
  (: AUTOSAVE# FALSE)
  (: BOT# (' BOT#))
  ((: EX1 (CHECKSYS#)) (REFUSE# EX1))
  (: SUBLIST1# FALSE)
  (#RETAG FALSE)
  (: NEQ# (- (LENGTH DE#) 1))
  (: DE# (ADJOIN (' {) NORMDE#))
  (: DV# (ADJOIN (' {) NORMDV#))
  (DPNDS)
  % the determining equations of each prolonged equation %
  (: EX1 1)
  (LOOP
    ((< NEQ# EX1))
    (((NOT (NEGDV# (GETNTH (REST DV#) EX1))) (DETEQS# EX1)))
    (: EX1 (+ EX1 1)))
  (ANSWERS#)
  (: A# (ADJOIN (' {) A#))
  (((IDENTITY SCUT#)
     (EVSA# (' F#) (' F#))
     (((NOT ISC#) (NODUPS#)))))
  (DOSORT)
  (WDISK A# (' SAVEA#) (' KAI))
  (: SUBLIST1# (ANSTAIL# A#))
  (#RETAG SUBLIST1#)
  (: UUUXXX# FALSE)
  (UDEPS9#)
  (LIST (' "Def Eqns = ") (LA#) (KTERM A#))))

% The tail of a system from its first answer equation. %
PUTD (ANSTAIL# (FUNCTION (LEX1)
  (LOOP
    ((ATOM LEX1) FALSE)
    ((EQUATION (FIRST LEX1)) LEX1)
    (: LEX1 (REST LEX1)))))

% Steps 8 to 10 of DOKAI: the infinitesimals become arbitrary functions %
% of the variables they still depend on (or the numbers preset), the    %
% answer equations go to the end. A# is the list of determining         %
% equations, newest first, on entry; in order, without marker, on exit. %
% EX1 counts the infinitesimals, LEX1 collects the answer equations,    %
% EX2 holds the determining equations still to evaluate and EX3 the     %
% current one.                                                          %
PUTD (ANSWERS# (FUNCTION (EX1 EX2 EX3 LEX1)
  (: EX1 1)
  (LOOP
    ((< NDEP# EX1))
    (SUBA# (LIST (' U) EX1) (COMPRESS (LIST (' U) EX1)))
    (PUSH (ANSWER1# (COMPRESS (LIST (' UUU) EX1)) (COMPRESS (LIST (' UUU#) EX1))) LEX1)
    (: EX1 (+ EX1 1)))
  (: EX1 1)
  (LOOP
    ((< NIND# EX1))
    (PUSH (ANSWER1# (COMPRESS (LIST (' XXX) EX1)) (COMPRESS (LIST (' XXX#) EX1))) LEX1)
    (: EX1 (+ EX1 1)))
  (: LEX1 (REVERSE LEX1))
  (: EX2 A#)
  (: A# FALSE)
  (LOOP
    ((ATOM EX2))
    (: EX3 (EVAL (POP EX2)))
    (((NOT (EQ EX3 0)) (PUSH EX3 A#))))
  (: A# (APPEND A# LEX1))))
% One infinitesimal EX1 with its answer name EX2: the answer equation. %
PUTD (ANSWER1# (FUNCTION (EX1 EX2 EX3)
  (: EX3 (EVAL EX1))
  (COND
    ((NUMBER EX3) (: EX3 (LIST (' ==) EX2 EX3)) (ASSIGN EX1 EX1))
    (TRUE
      (: EX3 (NEWF# (SLIML EX1)))
      (SUBA# EX1 EX3)
      (: EX3 (LIST (' ==) EX2 EX3))))
  (NODEPS# EX1)
  EX3))

% Every equation equal to an earlier one or to its negative goes. %
PUTD (NODUPS# (FUNCTION (LEX1 LEX2 EX1)
  (: LEX1 (REST A#))
  (LOOP
    ((ATOM LEX1))
    (: EX1 (POP LEX1))
    (((OR (EQUATION EX1) (NOT (OR (MEMBER EX1 LEX2) (MEMBER (- EX1) LEX2))))
       (PUSH EX1 LEX2))))
  (: A# (ADJOIN (' {) (REVERSE LEX2)))))

% DOATA: restarts from a system the user has put into A#. %
PUTD (DOATA (FUNCTION ()
  ((NOT (LOCKRUN#)) FALSE)
  (FLAGSET)
  (: @ 0)
  (: NF# 0)
  (: B# FALSE)
  (: NZC# FALSE)
  (: V# FALSE)
  (: XTND# FALSE)
  (: TRYINT# FALSE)
  (: AUTOSAVE# FALSE)
  (NEWLINE)
  ((NOT (AND (COUNTOK# NIND#) (COUNTOK# NDEP#) (COLUMN# A#)))
    (REFUSE# (LIST (' "DOATA needs NIND#, NDEP# and a column A#"))))
  (DPNDS)
  (EVSA# (' F#) (' F#))
  (DOSORT)
  (WDISK A# (' SAVEA#) (' KAI))
  (: SUBLIST1# (ANSTAIL# A#))
  (: UUUXXX# FALSE)
  (UDEPS9#)
  (: NF# 1000)
  (ADJOIN (' "Def Eqns = ") (SA#))))

% The HELP entries of the commands of the application (see lib/surface/help.lsp); %
% an example of a command after DOKAI goes on from DOKAI's example.             %
PUT (HELP DOKAI ("DOKAI()" "the determining equations of DE#, DV# into A#"
  "e.g. NIND#: 1$ NDEP#: 1$ DE#: {U(1,1,1)}$ DV#: {U(1,1,1)}$ DOKAI();" "gives Def Eqns =  (4, 6)"))
PUT (HELP DOSOLV ("DOSOLV(N)" "solves the determining equations in A#"
  "e.g. DOSOLV()$ SA#(); gives 0 (0)"))
PUT (HELP DONSTEP ("DONSTEP(K)" "K single steps of DOSOLV, then (equations, terms)"
  "e.g. DONSTEP(1)$"))
PUT (HELP DOOP ("DOOP(OP, K)" "applies operation OP to equation K once" "e.g. DOOP(1, 1)$"))
PUT (HELP DOCHECK ("DOCHECK()" "puts the answers back into the stored equations"
  "e.g. DOSOLV()$ DOCHECK(); gives Check OK, proceed to DOVEC"))
PUT (HELP DOVEC ("DOVEC()" "makes the generators V# from the answers" "e.g. DOSOLV()$ DOVEC()$"))
PUT (HELP DONZC ("DONZC()" "the commutators of the generators V# into NZC#"
  "e.g. DOSOLV()$ DOVEC()$ DONZC()$"))
PUT (HELP TESTVEC ("TESTVEC(V)" "TRUE when V solves the stored equations"
  "e.g. TESTVEC(X1*D#(U1)); gives TRUE"))
PUT (HELP DOINTCON ("DOINTCON()" "adds the integrability conditions to A#" "e.g. DOINTCON()$"))
PUT (HELP DOPOLY ("DOPOLY(F, D, X)" "takes F as a polynomial of degree D in X"
  "e.g. DOPOLY(F#(1, X1), 2, X1)$"))
PUT (HELP DOPOLYALL ("DOPOLYALL(D, X)" "DOPOLY for every function (X FALSE: all arguments)"
  "e.g. DOPOLYALL(2, X1)$"))
PUT (HELP BIGSOLV ("BIGSOLV()" "solves the stored equations in stages" "e.g. BIGSOLV()$"))
PUT (HELP BIGINTCON ("BIGINTCON()" "BIGSOLV with DOINTCON at each stage" "e.g. BIGINTCON()$"))
PUT (HELP BIGPOLY ("BIGPOLY(D)" "BIGSOLV with a polynomial ansatz of degree D" "e.g. BIGPOLY(2)$"))
PUT (HELP SHOW ("SHOW(N)" "pages through A# from equation N, by unknowns" "e.g. SHOW(4)$"))
PUT (HELP SHOWA ("SHOWA(N)" "pages through A# from equation N as it stands" "e.g. SHOWA(4)$"))
PUT (HELP SHOWF ("SHOWF(N)" "the unknowns of each equation from N on" "e.g. SHOWF(4)$"))
PUT (HELP SHOWANS ("SHOWANS()" "the answers UUU#i == ..., XXX#j == ... in A#" "e.g. SHOWANS()$"))
PUT (HELP LOOKA# ("LOOKA#(N)" "the terms of equation N of A# as a column" "e.g. LOOKA#(1)$"))
PUT (HELP SA# ("SA#()" "the number of equations in A# and their terms" "e.g. SA#(); gives 4 (6)"))
PUT (HELP LDV ("LDV(N)" "the leading derivative of equation N; LDV() of all" "e.g. LDV(1)$"))
PUT (HELP INSERT ("INSERT(EX)" "puts the equation EX = 0 in front of those of A#"
  "e.g. INSERT(F#(1))$ SA#(); gives 5 (7)"))
PUT (HELP DOATA ("DOATA()" "starts a run from an A# read back from a file" "e.g. DOATA()$"))
PUT (HELP RESULTS ("RESULTS(NAME, EXT)" "appends A#, V# and NZC# to NAME.EXT as statements"
  "e.g. RESULTS(R, OUT)$"))
PUT (HELP RDISK ("RDISK(NAME, EXT)" "reads A# back from a file it was saved in"
  "e.g. RDISK('SAVEA#, 'KAI)$"))

STOPLOAD FALSE
