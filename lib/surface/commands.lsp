% The workspace commands SAVE, LOAD, RDS and WRS with their arguments
  checked. The interpreter's own entries, kept under #SAVE, #LOAD, #RDS and
  #WRS, answer FALSE for a name they cannot use; these say what is wrong,
  through BREAK (Continue gives FALSE). Library code that probes for a file
  calls the entries #RDS and #WRS themselves, which stay quiet. Reading this file again keeps the
  entries: a name is moved only while it has no definition. %
EVAL ((COND ((NOT (GETD (' #SAVE))) (MOVD (' SAVE) (' #SAVE)))))
EVAL ((COND ((NOT (GETD (' #LOAD))) (MOVD (' LOAD) (' #LOAD)))))
EVAL ((COND ((NOT (GETD (' #RDS))) (MOVD (' RDS) (' #RDS)))))
EVAL ((COND ((NOT (GETD (' #WRS))) (MOVD (' WRS) (' #WRS)))))

% #FILENAME: NAME.EXT as the message shows it, FAL for a missing extension. %
PUTD (#FILENAME (FUNCTION (#N #E) (COMPRESS (LIST #N (' ".") (COND (#E) ((' FAL)))))))

PUTD (SAVE (FUNCTION (#N #D #F)
  ((OR (NOT #N) (NOT (NAME #N))) (BREAK FALSE (' "SAVE needs the workspace's name: SAVE(NAME)")))
  (#SAVE #N #D #F)))

PUTD (LOAD (FUNCTION (#N #D)
  ((OR (NOT #N) (NOT (NAME #N))) (BREAK FALSE (' "LOAD needs the workspace's name: LOAD(NAME)")))
  ((#LOAD #N #D))
  (BREAK FALSE (COMPRESS (LIST (' "No workspace ") (#FILENAME #N (' SYS)))))))

PUTD (RDS (FUNCTION (#N #E #D)
  ((NOT #N) (#RDS))
  ((NOT (NAME #N)) (BREAK FALSE (' "RDS needs a file name: RDS(NAME, EXT)")))
  ((#RDS #N #E #D))
  (BREAK FALSE (COMPRESS (LIST (' "No file ") (#FILENAME #N #E))))))

PUTD (WRS (FUNCTION (#N #E #D #F)
  ((NOT #N) (#WRS))
  ((NOT (NAME #N)) (BREAK FALSE (' "WRS needs a file name: WRS(NAME, EXT)")))
  (#WRS #N #E #D #F)))
