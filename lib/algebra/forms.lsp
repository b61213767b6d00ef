% Number forms and shape accessors of the algebra library.               %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop;    %
% read by DRIVER itself it is a harmless call of an undefined name.    %
% Numbers: an integer; a reciprocal (^ d -1); a rational (* n (^ d -1)). %
% The shape tests are the interpreter's: SUM, PRODUCT and POWER are TRUE  %
% for a list headed by +, * and ^, RECIP for (^ n -1) with n an integer. %
% EX1 and ^ are made where their definitions here made them, since      %
% symbols order by creation.                                            %
PUTD (SUM 126)
EVAL ((' EX1))
PUTD (PRODUCT 127)
PUTD (POWER 128)
EVAL ((' ^))
PUTD (RECIP 129)
PUTD (NUMBER (FUNCTION (EX1) ((INTEGER EX1)) ((ATOM EX1) FALSE) ((EQ (FIRST EX1) (' ^)) (RECIP EX1)) (AND (EQ (FIRST EX1) (' *)) (RECIP (THIRD EX1)) (EMPTY (RRREST EX1)))))
PUTD (NEGCOEF (FUNCTION (EX1) ((INTEGER EX1) (NEGATIVE EX1)) (AND (PRODUCT EX1) (NEGATIVE (SECOND EX1)))))
PUTD (DENOM (FUNCTION (EX1) (AND (POWER EX1) (NEGCOEF (THIRD EX1)))))
% BASE and EXPON, the interpreter's: a power's base and exponent, where  %
% anything else (a reciprocal too) is its own base with the exponent 1.  %
PUTD (BASE 130)
PUTD (EXPON 131)
% The numeric coefficient of a product: its leading integer and a     %
% reciprocal right after it, the leading integer, or a leading        %
% reciprocal; numbers are their own coefficient; anything else has 1. %
PUTD (COEFF (FUNCTION (EX1 EX2)
  ((ATOM EX1) ((INTEGER EX1) EX1) 1)
  ((EQ (FIRST EX1) (' ^)) ((RECIP EX1) EX1) 1)
  ((NOT (EQ (FIRST EX1) (' *))) 1)
  (: EX2 (SECOND EX1))
  ((INTEGER EX2) ((RECIP (THIRD EX1)) (LIST (' *) EX2 (THIRD EX1))) EX2)
  ((RECIP EX2) EX2)
  1))
% The coefficient-free part. %
PUTD (CODIV (FUNCTION (EX1 EX2)
  ((ATOM EX1) ((INTEGER EX1) 1) EX1)
  ((EQ (FIRST EX1) (' ^)) ((RECIP EX1) 1) EX1)
  ((NOT (EQ (FIRST EX1) (' *))) EX1)
  (: EX2 (SECOND EX1))
  ((INTEGER EX2) ((RECIP (THIRD EX1)) (MKPROD (RRREST EX1))) (MKPROD (RREST EX1)))
  ((RECIP EX2) (MKPROD (RREST EX1)))
  EX1))
PUTD (MKSUM (FUNCTION (LEX1) ((EMPTY LEX1) 0) ((EMPTY (REST LEX1)) (FIRST LEX1)) (ADJOIN (' +) LEX1)))
PUTD (MKPROD (FUNCTION (LEX1) ((EMPTY LEX1) 1) ((EMPTY (REST LEX1)) (FIRST LEX1)) (ADJOIN (' *) LEX1)))
PUTD (MKRAT (FUNCTION (EX1 EX2) ((EQ EX2 1) EX1) ((EQ EX1 1) (LIST (' ^) EX2 -1)) (LIST (' *) EX1 (LIST (' ^) EX2 -1))))
PUTD (LISTSUM (FUNCTION (EX1) ((SUM EX1) (REST EX1)) (LIST EX1)))
% The factors of an expression: those of a product, else the one.     %
PUTD (LISTPROD (FUNCTION (EX1) ((PRODUCT EX1) (REST EX1)) ((EQ EX1 1) FALSE) (LIST EX1)))
% Structural product of two expressions, for splitting and printing:  %
% integers multiply, 1 is dropped, otherwise the factor lists are     %
% joined in order; nothing is re-simplified.                          %
PUTD (MULTFORM (FUNCTION (EX1 EX2) ((AND (INTEGER EX1) (INTEGER EX2)) (* EX1 EX2)) ((EQ EX1 1) EX2) ((EQ EX2 1) EX1) (MKPROD (APPEND (LISTPROD EX1) (LISTPROD EX2)))))
% The negation of an expression with a negative coefficient: the      %
% integer or the leading factor changes sign, a leading -1 vanishes.  %
PUTD (NEGFORM (FUNCTION (EX1) ((INTEGER EX1) (- EX1)) ((NOT (NEGCOEF EX1)) (MKPROD (LIST -1 EX1))) ((EQ (SECOND EX1) -1) (MKPROD (RREST EX1))) (ADJOIN (' *) (ADJOIN (- (SECOND EX1)) (RREST EX1)))))
% Numerator and denominator: the factors with non-negative exponents, %
% and those with negative exponents inverted.                         %
PUTD (NUM (FUNCTION (EX1 PWREXPD NUMNUM) ((ATOM EX1) EX1) ((APPLY (GET (' NUM) (FIRST EX1)) (REST EX1))) EX1))
PUTD (DEN (FUNCTION (EX1 PWREXPD DENDEN) ((ATOM EX1) 1) ((APPLY (GET (' DEN) (FIRST EX1)) (REST EX1))) 1))
PUTD (NUM* (FUNCTION LEX1 ((EMPTY LEX1) 1) (MULTFORM (NUM (FIRST LEX1)) (APPLY (' NUM*) (REST LEX1)))))
PUTD (DEN* (FUNCTION LEX1 ((EMPTY LEX1) 1) (MULTFORM (DEN (FIRST LEX1)) (APPLY (' DEN*) (REST LEX1)))))
PUTD (NUM^ (FUNCTION (EX1 EX2) ((NEGCOEF EX2) 1) (LIST (' ^) EX1 EX2)))
PUTD (DEN^ (FUNCTION (EX1 EX2) ((NOT (NEGCOEF EX2)) 1) ((EQ EX2 -1) EX1) (LIST (' ^) EX1 (NEGFORM EX2))))
EVAL ((PUT (' NUM) (' *) (' NUM*)))
EVAL ((PUT (' NUM) (' ^) (' NUM^)))
EVAL ((PUT (' DEN) (' *) (' DEN*)))
EVAL ((PUT (' DEN) (' ^) (' DEN^)))
STOPLOAD FALSE
