% NUMERIC: the value of an expression to any number of significant digits,
  correctly rounded, worked out with the interpreter's exact integers.
  Load through DRIVER: each line is one pair "definer argument"; the last
  line, STOPLOAD FALSE, tells a file loader where to stop. Needs the
  simplifier, the function rules and DIF.
  A value in the making is a ball (M . R): the number M/#NUMS, within R/#NUMS
  of the true value, where #NUMS is 10^#NUMW for #NUMW working digits. Every step
  widens R by what its own truncation may have lost, so a result whose two
  ends round to the same N digits is the correctly rounded value; when they
  do not, the whole expression is worked out again with more digits. A step
  that cannot go on throws to #NUMFAIL: #NUMMORE when more digits may help
  (a ball too wide, or about 0, where it is divided by), #NUMNONE when none
  will (no rule for the function, a real function outside its domain). %

PUTD (#NUMABS (FUNCTION (EX1) ((NEGATIVE EX1) (- EX1)) EX1))
PUTD (#NUMFAIL (FUNCTION (EX1) (THROW (' #NUMFAIL) EX1)))
PUTD (#NUMONE (FUNCTION () (ADJOIN #NUMS 0)))
PUTD (#NUMNEG (FUNCTION (EX1) (ADJOIN (- (FIRST EX1)) (REST EX1))))
% The integer EX1 times the ball EX2. %
PUTD (#NUMK (FUNCTION (EX1 EX2) (ADJOIN (* EX1 (FIRST EX2)) (* (#NUMABS EX1) (REST EX2)))))
PUTD (#NUMADD (FUNCTION (EX1 EX2) (ADJOIN (+ (FIRST EX1) (FIRST EX2)) (+ (REST EX1) (REST EX2)))))
% The product of two balls: |X*Y - M*N| is at most |M|*S + |N|*R + R*S for
  the balls (M . R) and (N . S); EX3 and EX4 are M and N. %
PUTD (#NUMMUL (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX3 (FIRST EX1))
  (: EX4 (FIRST EX2))
  (ADJOIN (QUOTIENT (* EX3 EX4) #NUMS)
    (+ 2 (QUOTIENT (+ (* (#NUMABS EX3) (REST EX2)) (* (#NUMABS EX4) (REST EX1)) (* (REST EX1) (REST EX2))) #NUMS)))))
% 1/X: |1/X - 1/M| is at most R/(|M|*(|M| - R)). %
PUTD (#NUMINV (FUNCTION (EX1 EX2 EX3)
  (: EX2 (FIRST EX1))
  (: EX3 (- (#NUMABS EX2) (REST EX1)))
  ((AND (ZERO EX2) (ZERO (REST EX1))) (#NUMFAIL (' #NUMNONE)))
  ((NOT (POSITIVE EX3)) (#NUMFAIL (' #NUMMORE)))
  (ADJOIN (QUOTIENT (* #NUMS #NUMS) EX2) (+ 2 (QUOTIENT (* #NUMS #NUMS (REST EX1)) (* EX3 (#NUMABS EX2)))))))
% The integer square root of EX1*100^EX2: #NUMISQ is the interpreter's
  integer square root (Newton's method from the root of the leading half). %
PUTD (#NUMISQ 134)
PUTD (#NUMISQRT (FUNCTION (EX1 EX2) (#NUMISQ (* EX1 (EXPT 100 EX2)))))
% The square root of a ball: SQRT(M) - SQRT(M - R) is at most R/SQRT(M - R),
  and M is at least 2*R. EX2 and EX3 are M and R, EX4 the root. %
PUTD (#NUMSQRT (FUNCTION (EX1 EX2 EX3 EX4)
  (: EX2 (FIRST EX1))
  (: EX3 (REST EX1))
  ((AND (ZERO EX2) (ZERO EX3)) EX1)
  ((NEGATIVE (+ EX2 EX3)) (#NUMFAIL (' #NUMNONE)))
  ((< EX2 (* 2 EX3)) (#NUMFAIL (' #NUMMORE)))
  (: EX4 (#NUMISQRT (* EX2 #NUMS) 0))
  (ADJOIN EX4 (+ 2 (QUOTIENT (* 2 EX3 #NUMS) EX4)))))

% The series of ATAN (EX3 = -1) or ATANH (EX3 = 1) at X = EX1/EX2, |X| at
  most 1/3: the sum of EX3^I*X^(2I+1)/(2I+1), as a ball. EX4 is the scaled
  power of X, EX5 the divisor 2I+1, EX6 the sum, EX7 the sign of the term.
  Every term loses less than 2 units, the tail after the last less than 2. %
PUTD (#NUMATS (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  ((NEGATIVE EX1) (#NUMNEG (#NUMATS (- EX1) EX2 EX3)))
  (: EX4 (QUOTIENT (* EX1 #NUMS) EX2))
  (: EX5 1)
  (: EX6 0)
  (: EX7 1)
  (: EX1 (* EX1 EX1))
  (: EX2 (* EX2 EX2))
  (LOOP
    ((ZERO EX4) (ADJOIN EX6 (+ 3 (* 2 EX5))))
    (: EX6 (+ EX6 (* EX7 (QUOTIENT EX4 EX5))))
    (: EX4 (QUOTIENT (* EX4 EX1) EX2))
    (: EX5 (+ EX5 2))
    (: EX7 (* EX7 EX3)))))
% The terms X^K/K! of the exponential series at X = EX1/EX2, 0 <= X <= 1,
  summed by K mod 4: (error S0 S1 S2 S3), so that #E^X is S0+S1+S2+S3, COS
  S0-S2 and SIN S1-S3. EX3 is the scaled term, EX4 to EX7 the four sums, EX8
  is K; every term loses less than 2 units, and so does the tail. %
PUTD (#NUMSER (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8)
  (: EX3 #NUMS)
  (: EX4 0)
  (: EX5 0)
  (: EX6 0)
  (: EX7 0)
  (: EX8 0)
  (LOOP
    ((ZERO EX3) (LIST (+ 6 (* 2 EX8)) EX4 EX5 EX6 EX7))
    (COND
      ((EQ (MOD EX8 4) 0) (: EX4 (+ EX4 EX3)))
      ((EQ (MOD EX8 4) 1) (: EX5 (+ EX5 EX3)))
      ((EQ (MOD EX8 4) 2) (: EX6 (+ EX6 EX3)))
      ((: EX7 (+ EX7 EX3))))
    (: EX8 (+ EX8 1))
    (: EX3 (QUOTIENT (* EX3 EX1) (* EX8 EX2))))))

% #PI by the Chudnovskys' series, summed by binary splitting: #NUMPQT gives
  (P Q T) for the terms EX1 up to EX2 (EX3 the middle, LEX1 and LEX2 the
  halves), and #PI is 426880*SQRT(10005)*Q/T, within 3 units. A run of
  fewer than 9 terms goes in a loop, each term joined on the right: EX3 is
  the term's P, LEX1 the list so far, LEX2 the term's Q. %
PUTD (#NUMPQT (FUNCTION (EX1 EX2 EX3 LEX1 LEX2)
  ((< (- EX2 EX1) 9)
    (: LEX1 (COND ((ZERO EX1) (: EX1 1) (LIST 1 1 13591409)) ((LIST 1 1 0))))
    (LOOP
      ((EQ EX1 EX2) LEX1)
      (: EX3 (* (FIRST LEX1) (- (* 6 EX1) 5) (- (* 2 EX1) 1) (- (* 6 EX1) 1)))
      (: LEX2 (* EX1 EX1 EX1 10939058860032000))
      (: LEX1 (LIST EX3 (* (SECOND LEX1) LEX2)
        (+ (* (THIRD LEX1) LEX2) (* EX3 (+ 13591409 (* 545140134 EX1)) (COND ((EVEN EX1) 1) (-1))))))
      (: EX1 (+ EX1 1))))
  (: EX3 (QUOTIENT (+ EX1 EX2) 2))
  (: LEX1 (#NUMPQT EX1 EX3))
  (: LEX2 (#NUMPQT EX3 EX2))
  (LIST (* (FIRST LEX1) (FIRST LEX2)) (* (SECOND LEX1) (SECOND LEX2))
    (+ (* (SECOND LEX2) (THIRD LEX1)) (* (FIRST LEX1) (THIRD LEX2))))))
% #E = 1 + T/Q by binary splitting of the sum over K of 1/K!: #NUMQT gives
  (Q . T) for the terms EX1 + 1 up to EX2, Q their product and T/Q the sum
  of EX1!/K!, a run of fewer than 33 terms in a loop (EX3 and LEX1 are Q and
  T so far, T by Horner's rule); W/2 + 40 terms leave a tail below a unit
  of 10^-W. %
PUTD (#NUMQT (FUNCTION (EX1 EX2 EX3 LEX1 LEX2)
  ((< (- EX2 EX1) 33)
    (: EX3 1)
    (: LEX1 0)
    (LOOP
      ((EQ EX1 EX2) (ADJOIN EX3 LEX1))
      (: EX1 (+ EX1 1))
      (: EX3 (* EX3 EX1))
      (: LEX1 (+ 1 (* LEX1 EX1)))))
  (: EX3 (QUOTIENT (+ EX1 EX2) 2))
  (: LEX1 (#NUMQT EX1 EX3))
  (: LEX2 (#NUMQT EX3 EX2))
  (ADJOIN (* (FIRST LEX1) (FIRST LEX2)) (+ (* (REST LEX1) (FIRST LEX2)) (REST LEX2)))))
% #E, #PI and LN(2) = 2*ATANH(1/3) are kept as (S . ball), worked out at
  the scale S, in #NUMEC, #NUMPIC and #NUMLN2C; #NUMKEPT gives the ball kept
  in EX1 at #NUMS when S is at least #NUMS (brought down by the power of ten
  EX2, with a unit more of error), else FALSE. The largest scale stays. %
PUTD (#NUMKEPT (FUNCTION (EX1 EX2)
  ((OR (NOT EX1) (< (FIRST EX1) #NUMS)) FALSE)
  ((= (FIRST EX1) #NUMS) (REST EX1))
  (: EX2 (QUOTIENT (FIRST EX1) #NUMS))
  (ADJOIN (QUOTIENT (SECOND EX1) EX2) (+ 1 (RRREST EX1)))))
PUTD (#NUME (FUNCTION (EX1)
  ((#NUMKEPT #NUMEC))
  (: EX1 (#NUMQT 0 (+ 40 (QUOTIENT #NUMW 2))))
  (: #NUMEC (ADJOIN #NUMS (ADJOIN (+ #NUMS (QUOTIENT (* #NUMS (REST EX1)) (FIRST EX1))) 2)))
  (REST #NUMEC)))
PUTD (#NUMPI (FUNCTION (EX1)
  ((#NUMKEPT #NUMPIC))
  (: EX1 (#NUMPQT 0 (+ 3 (QUOTIENT #NUMW 14))))
  (: #NUMPIC (ADJOIN #NUMS (ADJOIN (QUOTIENT (* 426880 (#NUMISQRT 10005 #NUMW) (SECOND EX1)) (THIRD EX1)) 3)))
  (REST #NUMPIC)))
PUTD (#NUMLN2 (FUNCTION ()
  ((#NUMKEPT #NUMLN2C))
  (: #NUMLN2C (ADJOIN #NUMS (#NUMK 2 (#NUMATS 1 3 1))))
  (REST #NUMLN2C)))
EVAL ((: #NUMEC FALSE))
EVAL ((: #NUMPIC FALSE))
EVAL ((: #NUMLN2C FALSE))

% #E^X for the ball EX1: the series at Y = X/2^J, |Y| at most 1/EX6 (EX6 a
  power of two that grows with the digits), then J
  squarings, each doubling the error and adding a unit; a negative X through
  1/#E^-X. EX2 is the midpoint, EX3 the divisor #NUMS*2^J, EX4 counts J down,
  EX5 is the value and EX7 its error. Within a radius R at most 1,
  |#E^(M+R) - #E^M| is below 2*R*#E^M. %
PUTD (#NUMEXP (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7)
  (: EX2 (FIRST EX1))
  ((NEGATIVE EX2) (#NUMINV (#NUMEXP (#NUMNEG EX1))))
  ((< #NUMS (REST EX1)) (#NUMFAIL (' #NUMMORE)))
  (: EX6 (EXPT 2 (+ 6 (QUOTIENT #NUMW 40))))
  (: EX3 #NUMS)
  (: EX4 0)
  (LOOP
    ((NOT (< EX3 (* EX2 EX6))))
    (: EX3 (* 2 EX3))
    (: EX4 (+ EX4 1)))
  (: EX5 (#NUMSER EX2 EX3))
  (: EX7 (FIRST EX5))
  (: EX5 (APPLY (' +) (REST EX5)))
  (LOOP
    ((ZERO EX4))
    (: EX7 (+ 1 (QUOTIENT (* 2 EX7 (+ EX5 EX7 #NUMS)) #NUMS)))
    (: EX5 (QUOTIENT (* EX5 EX5) #NUMS))
    (: EX4 (- EX4 1)))
  (ADJOIN EX5 (+ EX7 1 (QUOTIENT (* 2 (+ EX5 EX7) (REST EX1)) #NUMS)))))
% LN of the ball EX1: M/#NUMS = 2^K*Y with Y from 1/2 to 1, and LN is
  K*LN(2) + 2*ATANH((Y - 1)/(Y + 1)). EX2 and EX3 are M and R, EX4 and EX5
  the powers of two with Y = M*EX4/(#NUMS*EX5), EX6 is K; within R,
  LN moves by less than 2*R/M. %
PUTD (#NUMLN (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6)
  (: EX2 (FIRST EX1))
  (: EX3 (REST EX1))
  ((NOT (POSITIVE (+ EX2 EX3))) (#NUMFAIL (' #NUMNONE)))
  ((< EX2 (* 2 EX3)) (#NUMFAIL (' #NUMMORE)))
  (: EX3 (+ 2 (QUOTIENT (* 2 EX3 #NUMS) EX2)))
  (: EX4 1)
  (: EX5 1)
  (: EX6 0)
  (LOOP
    ((NOT (> EX2 (* EX5 #NUMS))))
    (: EX5 (* 2 EX5))
    (: EX6 (+ EX6 1)))
  (LOOP
    ((NOT (< (* 2 EX2 EX4) (* EX5 #NUMS))))
    (: EX4 (* 2 EX4))
    (: EX6 (- EX6 1)))
  (: EX2 (* EX2 EX4))
  (: EX5 (* EX5 #NUMS))
  (: EX1 (#NUMADD (#NUMK EX6 (#NUMLN2)) (#NUMK 2 (#NUMATS (- EX2 EX5) (+ EX2 EX5) 1))))
  (ADJOIN (FIRST EX1) (+ (REST EX1) EX3))))
% SIN and COS of the ball EX1, as a pair of balls (SIN . COS): the angle
  less K*#PI/2, K the nearest integer, is the series argument EX4, and K mod
  4 turns the pair. EX3 is the ball #PI, EX2 is K, EX5 the series, EX6 the
  radius of both (the series error, K times that of #PI/2, the angle's
  radius), EX7 and EX8 the sine and the cosine. %
PUTD (#NUMSC (FUNCTION (EX1 EX2 EX3 EX4 EX5 EX6 EX7 EX8)
  (: EX3 (#NUMPI))
  (: EX2 (QUOTIENT (+ (* 4 (FIRST EX1)) (FIRST EX3)) (* 2 (FIRST EX3))))
  (: EX4 (QUOTIENT (- (* 2 (FIRST EX1)) (* EX2 (FIRST EX3))) 2))
  (: EX5 (#NUMSER (#NUMABS EX4) #NUMS))
  (: EX6 (+ (FIRST EX5) (REST EX1) 1 (* (#NUMABS EX2) (REST EX3))))
  (: EX5 (REST EX5))
  (: EX7 (- (SECOND EX5) (FIRST (RRREST EX5))))
  (: EX8 (- (FIRST EX5) (THIRD EX5)))
  (((NEGATIVE EX4) (: EX7 (- EX7))))
  (: EX2 (MOD EX2 4))
  (LOOP
    ((ZERO EX2) (ADJOIN (ADJOIN EX7 EX6) (ADJOIN EX8 EX6)))
    (: EX5 EX7)
    (: EX7 EX8)
    (: EX8 (- EX5))
    (: EX2 (- EX2 1)))))
% ATAN of the ball EX1: above 1 through #PI/2 - ATAN(1/X), above 1/5 through
  twice the ATAN of X/(1 + SQRT(1 + X^2)), else the series. %
PUTD (#NUMATAN (FUNCTION (EX1 EX2)
  (: EX2 (FIRST EX1))
  ((NEGATIVE EX2) (#NUMNEG (#NUMATAN (#NUMNEG EX1))))
  ((> EX2 #NUMS) (#NUMADD (#NUMHALF (#NUMPI)) (#NUMNEG (#NUMATAN (#NUMINV EX1)))))
  ((> (* 5 EX2) #NUMS)
    (#NUMK 2 (#NUMATAN (#NUMMUL EX1 (#NUMINV (#NUMADD (#NUMONE) (#NUMSQRT (#NUMADD (#NUMONE) (#NUMMUL EX1 EX1)))))))))
  (: EX2 (#NUMATS EX2 #NUMS -1))
  (ADJOIN (FIRST EX2) (+ (REST EX2) (REST EX1)))))
PUTD (#NUMHALF (FUNCTION (EX1) (ADJOIN (QUOTIENT (FIRST EX1) 2) (+ 1 (REST EX1)))))
PUTD (#NUMASIN (FUNCTION (EX1) (#NUMATAN (#NUMMUL EX1 (#NUMINV (#NUMSQRT (#NUMADD (#NUMONE) (#NUMNEG (#NUMMUL EX1 EX1)))))))))

% The functions with a numeric value: the rule for each takes the ball of
  its argument. %
PUTD (#NUMSIN (FUNCTION (EX1) (FIRST (#NUMSC EX1))))
PUTD (#NUMCOS (FUNCTION (EX1) (REST (#NUMSC EX1))))
PUTD (#NUMTAN (FUNCTION (EX1) (: EX1 (#NUMSC EX1)) (#NUMMUL (FIRST EX1) (#NUMINV (REST EX1)))))
PUTD (#NUMCOT (FUNCTION (EX1) (: EX1 (#NUMSC EX1)) (#NUMMUL (REST EX1) (#NUMINV (FIRST EX1)))))
PUTD (#NUMSEC (FUNCTION (EX1) (#NUMINV (#NUMCOS EX1))))
PUTD (#NUMCSC (FUNCTION (EX1) (#NUMINV (#NUMSIN EX1))))
PUTD (#NUMACOS (FUNCTION (EX1) (#NUMADD (#NUMHALF (#NUMPI)) (#NUMNEG (#NUMASIN EX1)))))
PUTD (#NUMABSB (FUNCTION (EX1) (ADJOIN (#NUMABS (FIRST EX1)) (REST EX1))))
EVAL ((PUT (' #NUMF) (' SIN) (' #NUMSIN)))
EVAL ((PUT (' #NUMF) (' COS) (' #NUMCOS)))
EVAL ((PUT (' #NUMF) (' TAN) (' #NUMTAN)))
EVAL ((PUT (' #NUMF) (' COT) (' #NUMCOT)))
EVAL ((PUT (' #NUMF) (' SEC) (' #NUMSEC)))
EVAL ((PUT (' #NUMF) (' CSC) (' #NUMCSC)))
EVAL ((PUT (' #NUMF) (' ASIN) (' #NUMASIN)))
EVAL ((PUT (' #NUMF) (' ACOS) (' #NUMACOS)))
EVAL ((PUT (' #NUMF) (' ATAN) (' #NUMATAN)))
EVAL ((PUT (' #NUMF) (' ABS) (' #NUMABSB)))

% The ball of the numeric expression EX1; EX2 is its operator, LEX1 the
  operands. Sums and products fold, powers go by their exponent, LOG is a
  quotient of natural logarithms. %
PUTD (#NUMEV (FUNCTION (EX1 EX2 LEX1)
  ((INTEGER EX1) (ADJOIN (* EX1 #NUMS) 0))
  ((NUMBER EX1) (ADJOIN (QUOTIENT (* (#NUMN EX1) #NUMS) (#NUMD EX1)) 1))
  ((EQ EX1 (' #PI)) (#NUMPI))
  ((EQ EX1 (' #E)) (#NUME))
  ((ATOM EX1) (#NUMFAIL (' #NUMNONE)))
  (: EX2 (FIRST EX1))
  (: LEX1 (REST EX1))
  ((EQ EX2 (' ^)) (#NUMPOW (FIRST LEX1) (SECOND LEX1)))
  ((EQ EX2 (' LOG))
    (: EX1 (#NUMLN (#NUMEV (FIRST LEX1))))
    ((EQ (SECOND LEX1) (' #E)) EX1)
    (#NUMMUL EX1 (#NUMINV (#NUMLN (#NUMEV (SECOND LEX1))))))
  (: EX1 (#NUMEV (FIRST LEX1)))
  ((MEMBER EX2 (' (+ *)))
    (LOOP
      ((EMPTY (: LEX1 (REST LEX1))) EX1)
      (: EX1 (COND ((EQ EX2 (' +)) (#NUMADD EX1 (#NUMEV (FIRST LEX1)))) ((#NUMMUL EX1 (#NUMEV (FIRST LEX1))))))))
  ((AND (EMPTY (REST LEX1)) (: EX2 (GET (' #NUMF) EX2))) (APPLY EX2 (LIST EX1)))
  (#NUMFAIL (' #NUMNONE))))
% EX1^EX2: #E^X, integer powers by squaring, the square root, a negative
  base under a root of odd degree as a real root (as the simplifier takes
  it), otherwise #E^(X*LN(B)). EX3 is the base's ball, EX4 the power. %
PUTD (#NUMPOW (FUNCTION (EX1 EX2 EX3 EX4)
  ((EQ EX1 (' #E)) (#NUMEXP (#NUMEV EX2)))
  (: EX3 (#NUMEV EX1))
  ((INTEGER EX2)
    (: EX4 (#NUMONE))
    (: EX1 (#NUMABS EX2))
    (LOOP
      ((ZERO EX1))
      (((NOT (EVEN EX1)) (: EX4 (#NUMMUL EX4 EX3))))
      (: EX1 (QUOTIENT EX1 2))
      (((POSITIVE EX1) (: EX3 (#NUMMUL EX3 EX3)))))
    ((NEGATIVE EX2) (#NUMINV EX4))
    EX4)
  ((= EX2 (' (^ 2 -1))) (#NUMSQRT EX3))
  ((AND (NUMBER EX2) (NEGATIVE (FIRST EX3)) (NOT (EVEN (#NUMD EX2))))
    (: EX4 (#NUMEXP (#NUMMUL (#NUMEV EX2) (#NUMLN (#NUMNEG EX3)))))
    ((EVEN (#NUMN EX2)) EX4)
    (#NUMNEG EX4))
  (#NUMEXP (#NUMMUL (#NUMEV EX2) (#NUMLN EX3)))))

% The ball EX1 rounded to EX2 significant digits (halves away from 0) when
  both its ends, EX3 and EX4, round alike (they lie on one side of 0), else
  FALSE; an exact 0 is 0. EX5 is the unit of the last digit kept in EX3,
  which is rounded to it; EX4 rounds alike when it lies below the next half
  unit (and one with a digit more, past a power of ten, then does too). %
PUTD (#NUMDONE (FUNCTION (EX1 EX2 EX3 EX4 EX5)
  ((AND (ZERO (FIRST EX1)) (ZERO (REST EX1))) 0)
  (: EX3 (- (FIRST EX1) (REST EX1)))
  (: EX4 (+ (FIRST EX1) (REST EX1)))
  ((NEGATIVE EX4) (: EX3 (#NUMDONE (#NUMNEG EX1) EX2)) (AND EX3 (- EX3)))
  ((NOT (POSITIVE EX3)) FALSE)
  (: EX5 (- (LENGTH EX3) EX2))
  ((NOT (POSITIVE EX5)) (AND (= EX3 EX4) EX3))
  (: EX5 (EXPT 10 EX5))
  (: EX3 (* EX5 (QUOTIENT (+ EX3 (QUOTIENT EX5 2)) EX5)))
  (AND (< EX4 (+ EX3 (QUOTIENT EX5 2))) EX3)))
% EX1/10^EX2 in lowest terms, EX1 a multiple of 10^EX3 (its digits below
  the rounding): those zeros are divided out of both at once, and then only
  twos and fives can cancel, so they are taken out of both as long as both
  have one, with no gcd of the long numbers. %
PUTD (#NUMFRAC (FUNCTION (EX1 EX2 EX3)
  ((ZERO EX1) 0)
  (((POSITIVE EX3)
    (((> EX3 EX2) (: EX3 EX2)))
    (: EX1 (QUOTIENT EX1 (EXPT 10 EX3)))
    (: EX2 (- EX2 EX3))))
  (: EX2 (EXPT 10 EX2))
  (LOOP
    ((OR (NOT (EVEN EX1)) (NOT (EVEN EX2))))
    (: EX1 (QUOTIENT EX1 2))
    (: EX2 (QUOTIENT EX2 2)))
  (LOOP
    ((OR (NOT (ZERO (MOD EX1 5))) (NOT (ZERO (MOD EX2 5)))))
    (: EX1 (QUOTIENT EX1 5))
    (: EX2 (QUOTIENT EX2 5)))
  (MKRAT EX1 EX2)))
% The value of the expression EX1, free of symbols, to EX2 digits as a
  decimal fraction, or FALSE: at #NUMW working digits the ball EX4 rounds to
  EX5, or more digits are taken, as many more as the ball's width asks for
  and at least an eighth. Past 3*EX2 + 300 digits a ball about 0 is 0.
  POINT is raised to the decimals of a value that is no integer. %
PUTD (#NUMVAL (FUNCTION (EX1 EX2 #NUMW EX4 EX5 #NUMS)
  (: #NUMW (+ EX2 10 (QUOTIENT EX2 20)))
  (LOOP
    (: #NUMS (EXPT 10 #NUMW))
    (: EX4 (CATCH (' #NUMFAIL) (#NUMEV EX1)))
    ((EQ EX4 (' #NUMNONE)) FALSE)
    ((AND (NOT (ATOM EX4)) (: EX5 (#NUMDONE EX4 EX2)))
      (: EX4 (- (LENGTH (#NUMABS EX5)) EX2))
      (: EX5 (#NUMFRAC EX5 #NUMW EX4))
      (: #NUMW (- #NUMW EX4))
      (((AND (NOT (INTEGER EX5)) (OR (NOT (INTEGER POINT)) (< POINT #NUMW))) (: POINT #NUMW)))
      EX5)
    ((< (+ 300 (* 3 EX2)) #NUMW) (AND (NOT (ATOM EX4)) (NOT (< (REST EX4) (#NUMABS (FIRST EX4)))) 0))
    (: EX5 (+ #NUMW 10 (QUOTIENT #NUMW 8)))
    (: #NUMW (COND ((ATOM EX4) (* 2 #NUMW)) (EX5)))
    (((NOT (ATOM EX4))
      (: EX4 (- (+ EX2 (LENGTH (REST EX4))) (LENGTH (#NUMABS (FIRST EX4)))))
      (: #NUMW (+ #NUMW (COND ((POSITIVE EX4) EX4) (0)))))))))

% An expression free of symbols but #PI, #E and #I. %
PUTD (#NUMCONST (FUNCTION (EX1)
  ((ATOM EX1) (OR (INTEGER EX1) (MEMBER EX1 (' (#PI #E #I)))))
  (LOOP
    ((EMPTY (: EX1 (REST EX1))) TRUE)
    ((NOT (#NUMCONST (FIRST EX1))) FALSE))))
% The value of such an expression EX1 to EX2 digits, or FALSE: one with #I
  in it must be A + B*#I with A and B real (B, its derivative by #I, free
  of #I); EX3 and EX4 are the values of A and B. %
PUTD (#NUMC (FUNCTION (EX1 EX2 EX3 EX4)
  ((FREE EX1 (' #I)) (#NUMVAL EX1 EX2))
  (: EX4 (DIF EX1 (' #I)))
  ((NOT (FREE EX4 (' #I))) FALSE)
  (AND (: EX3 (#NUMVAL (EVSUB EX1 (' #I) 0) EX2)) (: EX4 (#NUMVAL EX4 EX2)) (+ EX3 (* EX4 (' #I))))))
% EX1 with its numeric parts replaced by their values to EX2 digits: a
  numeric expression as a whole (one without a value stays, but for the
  terms or factors that have one), else its
  operands one by one, the numeric
  operands of a sum or a product taken together, and a numeric exponent
  and the base of a logarithm kept as they are; the form is then evaluated again. EX3 is the operator,
  LEX1 the operands, LEX2 the numeric ones and then the new operands, LEX3
  the others. %
PUTD (#NUMWALK (FUNCTION (EX1 EX2 EX3 LEX1 LEX2 LEX3)
  ((ATOM EX1) ((#NUMCONST EX1) (#NUMC EX1 EX2)) EX1)
  (: EX3 (FIRST EX1))
  (: LEX1 (REST EX1))
  ((#NUMCONST EX1) ((#NUMC EX1 EX2)) ((MEMBER EX3 (' (+ *))) (#NUMEACH EX3 LEX1 EX2)) EX1)
  ((OR (EQ EX3 (' LOG)) (AND (EQ EX3 (' ^)) (NUMBER (SECOND LEX1))))
    (APPLY EX3 (LIST (#NUMWALK (FIRST LEX1) EX2) (SECOND LEX1))))
  (((MEMBER EX3 (' (+ *)))
    (LOOP
      ((EMPTY LEX1))
      (COND ((#NUMCONST (FIRST LEX1)) (: LEX2 (ADJOIN (FIRST LEX1) LEX2))) ((: LEX3 (ADJOIN (FIRST LEX1) LEX3))))
      (: LEX1 (REST LEX1)))
    (: LEX1 (ADJOIN (COND ((EQ EX3 (' +)) (MKSUM LEX2)) ((MKPROD LEX2))) LEX3))))
  (#NUMEACH EX3 LEX1 EX2)))
% The operator EX1 applied again to the operands LEX1, each walked to EX2
  digits into LEX2. %
PUTD (#NUMEACH (FUNCTION (EX1 LEX1 EX2 LEX2)
  (LOOP
    ((EMPTY LEX1) (EVAL (ADJOIN EX1 (REVERSE LEX2))))
    (: LEX2 (ADJOIN (#NUMWALK (FIRST LEX1) EX2) LEX2))
    (: LEX1 (REST LEX1)))))
% NUMERIC(EX, N): N missing is 10; N that is no positive integer is refused. %
PUTD (NUMERIC (FUNCTION (EX1 EX2)
  (((NOT EX2) (: EX2 10)))
  ((AND (INTEGER EX2) (POSITIVE EX2)) (#NUMWALK EX1 EX2))
  (#REFUSE (' NUMERIC) (' "needs a positive integer for the digits"))))

% The HELP entry of NUMERIC (see lib/surface/help.lsp). %
PUT (HELP NUMERIC ("NUMERIC(EX, N)" "EX to N significant digits, correctly rounded"
  "N is 10 when missing; symbols stay, the numbers around them evaluated."
  "e.g. NUMERIC(#PI, 20); gives 3.1415926535897932385"))

STOPLOAD FALSE
