% Checking a generator against the determining equations as DOKAI first  %
% formed them (SAVEA#.KAI).                                              %
% Load through DRIVER after run.lsp: each line is one pair "definer      %
% argument". The last line, STOPLOAD FALSE, tells a file loader where to %
% stop.                                                                  %

% The coefficient of D#(v) in a vector: D#(v) set to 1, every other D#   %
% form to 0. %
PUTD (VCOEF# (FUNCTION (EX1 EX2) (EVAL (SUB (SUB EX1 (LIST (' D#) EX2) 1) (' D#) (' NULF#)))))

% TESTVEC: TRUE when the vector satisfies every stored determining       %
% equation. Each answer function F#(n, args...) of the stored system is   %
% replaced by the vector's coefficient of its variable; a coefficient    %
% that depends on a variable of UXLIST# outside args fails at once, for  %
% the equations that ruled that dependence out were pruned from the      %
% stored system. An infinitesimal fixed to a number before DOKAI must    %
% have that coefficient. Without a stored system the answer is FALSE.    %
% EX1 is the vector and LEX1 the stored equations, LEX2 (the stored       %
% system from its end) and LEX3 (UXLIST# reversed) walk the answers and   %
% their variables, EX2 the current answer and then its right side, EX4    %
% the vector's coefficient, LEX4 the (function . coefficient) pairs, EX5  %
% BAD on a failure and then the result; EX3 is not used.                  %
PUTD (TESTVEC (FUNCTION (EX1 LEX1 LEX2 LEX3 LEX4 EX2 EX3 EX4 EX5)
  (: LEX1 (RDISK (' SAVEA#) (' KAI)))
  ((NOT (COLUMN# LEX1)) FALSE)
  (: LEX1 (REST LEX1))
  (: LEX2 (REVERSE LEX1))
  (: LEX3 (REVERSE UXLIST#))
  (LOOP
    ((ATOM LEX3))
    (: EX2 (POP LEX2))
    ((NOT (EQUATION EX2)) (: EX5 (' BAD)))
    (: EX2 (THIRD EX2))
    (: EX4 (VCOEF# EX1 (POP LEX3)))
    ((AND (NUMBER EX2) (NOT (EQ (EXPAND (- EX4 EX2)) 0))) (: EX5 (' BAD)))
    ((AND (NOT (ATOM EX2)) (EQ (FIRST EX2) (' F#)) (NOT (ARGSOK# EX4 (RREST EX2)))) (: EX5 (' BAD)))
    (((NOT (NUMBER EX2)) (PUSH (ADJOIN EX2 EX4) LEX4))))
  ((EQ EX5 (' BAD)) FALSE)
  (: EX5 TRUE)
  (LOOP
    ((ATOM LEX1) EX5)
    (: EX2 (POP LEX1))
    (((NOT (EQUATION EX2))
       (: LEX2 LEX4)
       (LOOP
         ((ATOM LEX2))
         (: EX2 (SUB EX2 (FFIRST LEX2) (RFIRST LEX2)))
         (POP LEX2))
       (((NOT (EQ (EXPAND (EVAL EX2)) 0)) (: EX5 FALSE))))))))
% Whether an expression is free of every variable of UXLIST# outside a   %
% list. %
PUTD (ARGSOK# (FUNCTION (EX1 LEX1 LEX2)
  (: LEX2 UXLIST#)
  (LOOP
    ((ATOM LEX2) TRUE)
    ((AND (NOT (MEMBER (FIRST LEX2) LEX1)) (NOT (FREE EX1 (FIRST LEX2)))) FALSE)
    (POP LEX2))))
STOPLOAD FALSE
