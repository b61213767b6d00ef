% The workspace commands SAVE, LOAD, RDS and WRS with their arguments
  checked. The interpreter's own entries, kept under #SAVE, #LOAD, #RDS and
  #WRS, answer FALSE for a name they cannot use; these say what is wrong,
  through BREAK (Continue gives FALSE). Library code that probes for a file
  calls the entries #RDS and #WRS themselves, which stay quiet. Reading this
  file again keeps the entries: a name is moved only while it has no
  definition. The parameters have names of their own (#FNAME ...): #E is
  Euler's number and #D the differential-equation solver's derivative. %
EVAL ((COND ((NOT (GETD (' #SAVE))) (MOVD (' SAVE) (' #SAVE)))))
EVAL ((COND ((NOT (GETD (' #LOAD))) (MOVD (' LOAD) (' #LOAD)))))
EVAL ((COND ((NOT (GETD (' #RDS))) (MOVD (' RDS) (' #RDS)))))
EVAL ((COND ((NOT (GETD (' #WRS))) (MOVD (' WRS) (' #WRS)))))

% #FILENAME: NAME.EXT as the message shows it, FAL for a missing extension. %
PUTD (#FILENAME (FUNCTION (#FNAME #FEXT) (COMPRESS (LIST #FNAME (' ".") (COND (#FEXT) ((' FAL)))))))

% #FROM is bound to FALSE: a workspace saved by a statement read from a %
% file must not start by saying that reading the file stopped.           %
PUTD (SAVE (FUNCTION (#FNAME #FDRIVE #FFLAG #FROM)
  ((OR (NOT #FNAME) (NOT (NAME #FNAME))) (BREAK FALSE (' "SAVE needs the workspace's name: SAVE(NAME)")))
  (#SAVE #FNAME #FDRIVE #FFLAG)))

PUTD (LOAD (FUNCTION (#FNAME #FDRIVE)
  ((OR (NOT #FNAME) (NOT (NAME #FNAME))) (BREAK FALSE (' "LOAD needs the workspace's name: LOAD(NAME)")))
  ((#LOAD #FNAME #FDRIVE))
  (BREAK FALSE (COMPRESS (LIST (' "No workspace ") (#FILENAME #FNAME (' SYS)))))))

PUTD (RDS (FUNCTION (#FNAME #FEXT #FDRIVE)
  ((NOT #FNAME) (#RDS))
  ((NOT (NAME #FNAME)) (BREAK FALSE (' "RDS needs a file name: RDS(NAME, EXT)")))
  ((#RDS #FNAME #FEXT #FDRIVE))
  (BREAK FALSE (COMPRESS (LIST (' "No file ") (#FILENAME #FNAME #FEXT))))))

PUTD (WRS (FUNCTION (#FNAME #FEXT #FDRIVE #FFLAG)
  ((NOT #FNAME) (#WRS))
  ((NOT (NAME #FNAME)) (BREAK FALSE (' "WRS needs a file name: WRS(NAME, EXT)")))
  (#WRS #FNAME #FEXT #FDRIVE #FFLAG)))

% #RESTART: run by DRIVER when the top level starts, again after memory
  ran out or a LOAD. A library that has something to say then (which
  step memory ran out in) replaces this one, which says nothing. %
PUTD (#RESTART (FUNCTION () FALSE))
