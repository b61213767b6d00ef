% Number forms and shape accessors of the algebra library.               %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop;    %
% read by DRIVER itself it is a harmless call of an undefined name.    %
% Numbers: an integer; a reciprocal (^ d -1); a rational (* n (^ d -1)). %
PUTD (SUM (FUNCTION (X) (AND (NOT (ATOM X)) (EQ (FIRST X) (' +)))))
PUTD (PRODUCT (FUNCTION (X) (AND (NOT (ATOM X)) (EQ (FIRST X) (' *)))))
PUTD (POWER (FUNCTION (X) (AND (NOT (ATOM X)) (EQ (FIRST X) (' ^)))))
PUTD (RECIP (FUNCTION (X) (AND (POWER X) (INTEGER (SECOND X)) (EQ (THIRD X) -1) (EMPTY (RRREST X)))))
PUTD (NUMBER (FUNCTION (X) ((INTEGER X)) ((RECIP X)) (AND (PRODUCT X) (RECIP (THIRD X)) (EMPTY (RRREST X)))))
PUTD (NEGCOEF (FUNCTION (X) ((INTEGER X) (NEGATIVE X)) (AND (PRODUCT X) (NEGATIVE (SECOND X)))))
PUTD (DENOM (FUNCTION (X) (AND (POWER X) (NEGCOEF (THIRD X)))))
PUTD (BASE (FUNCTION (X) ((RECIP X) X) ((POWER X) (SECOND X)) X))
PUTD (EXPON (FUNCTION (X) ((RECIP X) 1) ((POWER X) (THIRD X)) 1))
% The numeric coefficient of a product: its leading integer and a     %
% reciprocal right after it, the leading integer, or a leading        %
% reciprocal; numbers are their own coefficient; anything else has 1. %
PUTD (COEFF (FUNCTION (X) ((INTEGER X) X) ((RECIP X) X) ((NOT (PRODUCT X)) 1) ((RECIP (SECOND X)) (SECOND X)) ((NOT (INTEGER (SECOND X))) 1) ((RECIP (THIRD X)) (LIST (' *) (SECOND X) (THIRD X))) (SECOND X)))
% The coefficient-free part. %
PUTD (CODIV (FUNCTION (X) ((INTEGER X) 1) ((RECIP X) 1) ((NOT (PRODUCT X)) X) ((RECIP (SECOND X)) (MKPROD (RREST X))) ((NOT (INTEGER (SECOND X))) X) ((RECIP (THIRD X)) (MKPROD (RRREST X))) (MKPROD (RREST X))))
PUTD (MKSUM (FUNCTION (L) ((EMPTY L) 0) ((EMPTY (REST L)) (FIRST L)) (ADJOIN (' +) L)))
PUTD (MKPROD (FUNCTION (L) ((EMPTY L) 1) ((EMPTY (REST L)) (FIRST L)) (ADJOIN (' *) L)))
PUTD (MKRAT (FUNCTION (N D) ((EQ D 1) N) ((EQ N 1) (LIST (' ^) D -1)) (LIST (' *) N (LIST (' ^) D -1))))
PUTD (LISTSUM (FUNCTION (X) ((SUM X) (REST X)) (LIST X)))
% The factors of an expression: those of a product, else the one.     %
PUTD (LISTPROD (FUNCTION (X) ((PRODUCT X) (REST X)) ((EQ X 1) FALSE) (LIST X)))
% Structural product of two expressions, for splitting and printing:  %
% integers multiply, 1 is dropped, otherwise the factor lists are     %
% joined in order; nothing is re-simplified.                          %
PUTD (MULTFORM (FUNCTION (X Y) ((AND (INTEGER X) (INTEGER Y)) (* X Y)) ((EQ X 1) Y) ((EQ Y 1) X) (MKPROD (APPEND (LISTPROD X) (LISTPROD Y)))))
% The negation of an expression with a negative coefficient: the      %
% integer or the leading factor changes sign, a leading -1 vanishes.  %
PUTD (NEGFORM (FUNCTION (X) ((INTEGER X) (- X)) ((NOT (NEGCOEF X)) (MKPROD (LIST -1 X))) ((EQ (SECOND X) -1) (MKPROD (RREST X))) (ADJOIN (' *) (ADJOIN (- (SECOND X)) (RREST X)))))
% Numerator and denominator: the factors with non-negative exponents, %
% and those with negative exponents inverted.                         %
PUTD (NUM (FUNCTION (X PWREXPD NUMNUM) ((ATOM X) X) ((APPLY (GET (' NUM) (FIRST X)) (REST X))) X))
PUTD (DEN (FUNCTION (X PWREXPD DENDEN) ((ATOM X) 1) ((APPLY (GET (' DEN) (FIRST X)) (REST X))) 1))
PUTD (NUM* (FUNCTION LEX1 ((EMPTY LEX1) 1) (MULTFORM (NUM (FIRST LEX1)) (APPLY (' NUM*) (REST LEX1)))))
PUTD (DEN* (FUNCTION LEX1 ((EMPTY LEX1) 1) (MULTFORM (DEN (FIRST LEX1)) (APPLY (' DEN*) (REST LEX1)))))
PUTD (NUM^ (FUNCTION (B E) ((NEGCOEF E) 1) (LIST (' ^) B E)))
PUTD (DEN^ (FUNCTION (B E) ((NOT (NEGCOEF E)) 1) ((EQ E -1) B) (LIST (' ^) B (NEGFORM E))))
EVAL ((PUT (' NUM) (' *) (' NUM*)))
EVAL ((PUT (' NUM) (' ^) (' NUM^)))
EVAL ((PUT (' DEN) (' *) (' DEN*)))
EVAL ((PUT (' DEN) (' ^) (' DEN^)))
STOPLOAD FALSE
