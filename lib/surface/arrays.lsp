% Subscripts. A[I, J] reads as (SUBSCR A I J): the element of a row [...]
  or a column {...}, counted from 1, each further index going one level
  deeper into nested arrays. A[I]: V reads as (UPDATE A (I) V), which
  replaces that element of the array held in A in place and yields V.
  A name without an array as its value keeps its subscripts (X[1] is a
  subscripted name), and so does an array indexed by an expression that is
  not an integer; an index out of range and a subscripted value that is
  neither a name nor an array go to BREAK with a message. %

% #ARRAY, the test for a row or a column, is the simplifier's. %

% #INRANGE: I is an element number of the array ARR. %
PUTD (#INRANGE (FUNCTION (ARR I) (AND (POSITIVE I) (< I (LENGTH ARR)))))

PUTD (SUBSCR (FUNCTION #L (#SUBSCR (FIRST #L) (REST #L))))

PUTD (#SUBSCR (FUNCTION (#A #L #I)
  (LOOP
    ((NOT #L) #A)
    ((AND (NOT (#ARRAY #A)) (NAME #A)) (ADJOIN (' SUBSCR) (ADJOIN #A #L)))
    ((NOT (#ARRAY #A)) (BREAK (ADJOIN (' SUBSCR) (ADJOIN #A #L)) (' "Not an array")))
    (: #I (FIRST #L))
    ((NOT (INTEGER #I)) (ADJOIN (' SUBSCR) (ADJOIN #A #L)))
    ((NOT (#INRANGE #A #I)) (BREAK (ADJOIN (' SUBSCR) (ADJOIN #A #L)) (' "Index out of range")))
    (: #A (FIRST (NTHNODE #A (+ #I 1))))
    (: #L (REST #L)))))

% UPDATE: its arguments come unevaluated, as the reader builds them: the
  array (a name or a subscripted name), the list of indices and the value. %
PUTD (UPDATE (SUBROUTINE (#A #L #V #IS #I #Q)
  (: #A (EVAL #A))
  (LOOP ((ATOM #L)) (: #Q (TADJOIN #Q (EVAL (FIRST #L)))) (: #L (REST #L)))
  (: #IS (AND #Q (FIRST #Q)))
  (: #V (EVAL #V))
  (: #L #IS)
  (LOOP
    ((NOT (#ARRAY #A)) (BREAK (LIST (' UPDATE) #A #IS #V) (' "Not an array")))
    (: #I (FIRST #L))
    ((NOT (INTEGER #I)) (BREAK (LIST (' UPDATE) #A #IS #V) (' "Index not an integer")))
    ((NOT (#INRANGE #A #I)) (BREAK (LIST (' UPDATE) #A #IS #V) (' "Index out of range")))
    (: #I (NTHNODE #A (+ #I 1)))
    ((NOT (REST #L)) (REPLACEF #I #V) #V)
    (: #A (FIRST #I))
    (: #L (REST #L)))))
