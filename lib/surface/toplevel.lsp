% The top level of the surface language: definitions with the Redefine
  prompt, the statement loop DRIVE, DRIVER, and the BREAK menu. %

% Shared variables of the top level, with their values in a new workspace. %
EVAL ((: @ FALSE))
EVAL ((: #LEVEL 0))
EVAL ((: #EX1 FALSE))
EVAL ((: #EX2 (' ;)))
EVAL ((: ECHO FALSE))
EVAL ((: BELL TRUE))
EVAL ((: NEWLINE 1))
EVAL ((: READCHAR TRUE))
EVAL ((: WRS FALSE))
EVAL ((: SAVE FALSE))

% The memory gauge's two entries of the interpreter, off and on. %
PUTD (GCOFF 121)
PUTD (GCON 122)

% #BATCH: the interpreter's batch-run entry. (#BATCH) is FALSE at the
  console, TRUE in a batch run (kai -b) and EOF when its input has ended;
  (#BATCH TRUE) counts a failure there. %
PUTD (#BATCH 123)

% PRTMATH: PLACEHOLDER for the infix printer, which values shown for the
  terminator ; go through. It writes the value in list notation, and it is
  put only where the printer has not been loaded (before or after this
  file, the printer's own definition is the one that stays). %
EVAL ((COND ((NOT (GETD (' PRTMATH))) (PUTD (' PRTMATH) (' (FUNCTION (EX1) (PRINT EX1)))))))

PUTD (BELL (FUNCTION () (AND BELL (NOT (#BATCH)) (PRINT (ASCII 7)))))

% ECHO: true when statements come from the console or echo is on. %
PUTD (ECHO (FUNCTION () (OR (NOT RDS) ECHO)))

% CONCHAR: one keystroke from the console, folded to upper case. %
PUTD (CONCHAR (FUNCTION (RDS READCHAR READ) (READCHAR)))

% Names first made here by the locals of the definitions below, kept in
  that order for the order of sums (see #PRTNAMES in the printer). %
EVAL ((: #TOPNAMES (' (NAMES MSG KEYS FN DEF OLD LEVEL))))

% OPTIONS: the menu; the first character of each name is its key. LEX1
  holds the names, EX1 the message, LEX2 the names still to show or to
  match, EX2 the key typed. %
PUTD (OPTIONS (FUNCTION (LEX1 EX1 WRS LEX2 EX2)
  (NEWLINE)
  (((IDENTITY EX1) (PRINT EX1) (NEWLINE)))
  (: LEX2 LEX1)
  (LOOP
    ((NOT LEX2))
    (PRINT (FIRST LEX2))
    (: LEX2 (REST LEX2))
    (((IDENTITY LEX2) (PRINT (' ", ")))))
  (PRINT (' "? "))
  (LOOP
    (BELL)
    (: EX2 (CONCHAR))
    (: LEX2 LEX1)
    (LOOP
      ((NOT LEX2))
      ((EQ EX2 (FIRST (EXPLODE (FIRST LEX2)))))
      (: LEX2 (REST LEX2)))
    ((IDENTITY LEX2) (PRINT EX2) (NEWLINE) (: SCAN EX2)))))

% MAKDEF: define the name EX1 as the definition EX2, asking before
  replacing a definition at the console (not in a batch run). %
PUTD (MAKDEF (FUNCTION (EX1 EX2)
  ((= (GETD EX1) EX2) EX1)
  ((OR (NOT (GETD EX1)) (NOT (ECHO)) (#BATCH) (EQ (OPTIONS (' (Abort Redefine))) (' R)))
    (((IDENTITY SAVE) (FLAGSAVE EX1)))
    (PUTD EX1 EX2)
    EX1)
  FALSE))

% PUTPROP: put a property the same way; a definition is stored under the
  joined names of symbol and property, and that name becomes the property.
  EX1 is the symbol, EX2 the property, EX3 the value and EX4 the value
  already there, then the joined name. %
PUTD (PUTPROP (SUBROUTINE (EX1 EX2 EX3 EX4)
  (: EX4 (GET EX1 EX2))
  ((= EX4 EX3) EX1)
  ((AND EX4 (NAME EX4) (= (GETD EX4) EX3)) EX1)
  ((OR (NOT EX4) (NOT (ECHO)) (#BATCH) (EQ (OPTIONS (' (Abort Redefine))) (' R)))
    (((IDENTITY SAVE) (FLAGSAVE EX1)))
    (((AND (NOT (ATOM EX3)) (EQ (FIRST EX3) (' FUNCTION)))
      (: EX4 (COMPRESS (LIST EX1 EX2)))
      (PUTD EX4 EX3)
      (: EX3 EX4)))
    (PUT EX1 EX2 EX3)
    EX1)
  FALSE))

% FUNCTION and SUBROUTINE statements: (FUNCTION name parameters body...)
  defines name; without a name the form is data and stands for itself. %
PUTD (FUNCTION (SUBROUTINE LEX1
  ((AND (FIRST LEX1) (NAME (FIRST LEX1)))
    (MAKDEF (FIRST LEX1) (ADJOIN (' FUNCTION) (REST LEX1))))
  (ADJOIN (' FUNCTION) LEX1)))
PUTD (SUBROUTINE (SUBROUTINE LEX1
  ((AND (FIRST LEX1) (NAME (FIRST LEX1)))
    (MAKDEF (FIRST LEX1) (ADJOIN (' SUBROUTINE) (REST LEX1))))
  (ADJOIN (' SUBROUTINE) LEX1)))

% DOS: the command interpreter, until the user types EXIT there. %
PUTD (DOS (FUNCTION ()
  (((NOT (ZERO (SPACES))) (NEWLINE)))
  (PRINT (' "EXIT returns you from DOS to where you were in KAI"))
  (NEWLINE)
  (EXECUTE (' \COMMAND.COM) FALSE)))

% DRIVE: read, evaluate and show statements until one ends with _. While
  a statement is read, #EX2 holds its first token; between statements a
  terminator (so that the end of a batch run's input can tell the two). %
PUTD (DRIVE (FUNCTION (#LEVEL RDS #EX1 #EX2 WRS READCHAR)
  (: READCHAR TRUE)
  (LOOP
    (CATCH FALSE
      (((ECHO)
         (NEWLINE NEWLINE)
         (((NOT (ZERO #LEVEL)) (PRINT #LEVEL)))
         (PRINT (' ?))
         (SPACES 1)
         (((NOT RDS) (BELL))))
       (PRINT (' ?)))
      (: #EX1 FALSE)
      (: #CALLERR FALSE)
      (: #EX2 (' ;))
      (: #FROM RDS)
      (: #READING TRUE)
      (: #EX2 (SCAN))
      ((TERMINATOR #EX2)
        (((AND (EQ #EX2 (' ;)) ECHO RDS (NOT (#BATCH))) (BREAK @))))
      (: #EX1 (PARSE #EX2 0))
      (: #EX2 SCAN)
      (: #READING FALSE)
      ((NOT (TERMINATOR #EX2)) (SYNTAX (' "Operator not found")))
      (((AND ECHO RDS) (NEWLINE)))
      (((AND (ECHO) (POSITIVE NEWLINE)) (NEWLINE (- NEWLINE 1))))
      ((IDENTITY #CALLERR) (: #EX2 (' $)) (BREAK FALSE #CALLERR))
      ((EQ #EX2 (' _)))
      (: @ (EVAL #EX1))
      ((EQ #EX2 (' $)))
      (PRINT (' "@:"))
      (SPACES 1)
      (((EQ #EX2 (' ;)) (PRTMATH @))
       (PRINT @))
      (NEWLINE)
      (((AND ECHO RDS (NOT (#BATCH)) (NOT (AND (NOT (ATOM #EX1)) (EQ (FIRST #EX1) (' RDS))))) (BREAK @))))
    ((EQ #EX2 (' _)) (EVAL #EX1)))))

% DRIVER: called by the interpreter's main loop, with the level to start
  at or nothing. Every statement of the session runs inside this extent,
  so its parameter carries DRIVE's private name for the level rather than
  a name a user might type. %
PUTD (DRIVER (FUNCTION (#LEVEL)
  (#STOPPEDIN)
  (RDS)
  (WRS)
  (#DROPREST)
  (#RESTART)
  (: ECHO FALSE)
  (NEWLINE)
  (DRIVE (COND ((INTEGER #LEVEL) #LEVEL) (0)))))

% #STOPPEDIN: the top level starts again while a statement read from a
  file ran (memory ran out in it, or it was a LOAD): #FROM, which DRIVE
  sets to the file each statement comes from, names the file, and the
  statements before that one have been done. %
EVAL ((: #FROM FALSE))
PUTD (#STOPPEDIN (FUNCTION ()
  ((NOT #FROM))
  (PRINT (COMPRESS (LIST (' "Reading ") #FROM (' " stopped: the statements before the one it stopped in are done"))))
  (NEWLINE)
  (: #FROM FALSE)))

% #DROPREST: memory ran out while a statement was being read (#READING
  is still set; DRIVE sets it as it starts to read and clears it once the
  statement is read): the rest of the console line, cut off in the middle
  of a statement, would give one error after another, so it goes. At the
  console the interpreter has dropped the line already; a batch run keeps
  its line otherwise, for the statements after one whose evaluation ran
  out of memory. %
EVAL ((: #READING FALSE))
PUTD (#DROPREST (FUNCTION (RDS)
  ((NOT #READING))
  (: #READING FALSE)
  ((NOT (#BATCH)))
  (LOOP ((EQ (READCHAR) (ASCII 13))))))

% BREAK: the error and interrupt menu; its value replaces the failed   %
% operation. Its locals are private names: a Break level runs the       %
% statements typed there inside this extent.                            %
PUTD (BREAK (FUNCTION (#OBJ #MSG #KEY)
  ((#BATCH) (#BATCHBREAK #OBJ #MSG))
  (LOOP
    (: #KEY (OPTIONS (' (Abort Break Continue DOS)) #MSG))
    ((EQ #KEY (' A)) (: RDS FALSE) (: WRS FALSE) (: ECHO FALSE) (THROW FALSE #OBJ))
    ((EQ #KEY (' B)) (DRIVE (+ #LEVEL 1)))
    ((EQ #KEY (' C)) #OBJ)
    (PRINT (' "Are you sure (Y/N)? "))
    ((EQ (CONCHAR) (' Y)) (PRINT (' Y)) (NEWLINE) (SYSTEM)))))

% #BATCHBREAK: BREAK in a batch run, which asks nothing. The end of the
  input ends the run, reporting a statement left without its terminator;
  any other error is shown, counted, and abandons its statement as Abort
  does. %
PUTD (#BATCHBREAK (FUNCTION (#OBJ #MSG)
  ((EQ (#BATCH) (' EOF))
    (((NOT (TERMINATOR #EX2))
      (#BATCHSAY (' "Syntax Error!  terminator not found at the end of input"))
      (#BATCH TRUE)))
    (NEWLINE)
    (SYSTEM))
  (#BATCHSAY #MSG)
  (#BATCH TRUE)
  (: RDS FALSE)
  (: WRS FALSE)
  (: ECHO FALSE)
  (THROW FALSE #OBJ)))

% #BATCHSAY: a line break and the message (when there is one) on its own
  line, at the console. %
PUTD (#BATCHSAY (FUNCTION (#MSG WRS)
  (NEWLINE)
  (((IDENTITY #MSG) (PRINT #MSG) (NEWLINE)))))
