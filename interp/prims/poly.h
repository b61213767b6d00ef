// Two primitives for the algebra library's polynomials in indeterminates
// with integer coefficients, held in its canonical forms:
//   #PMUL (code 132): the expanded product of two such polynomials in
//     canonical form (terms in the structural order of their
//     coefficient-free parts, factors by base), or FALSE when an argument
//     is anything else or the product is out of its reach (more than eight
//     indeterminates, an exponent over 255, a coefficient of 62 bits or
//     more); the library then multiplies term by term itself.
//   #POLYFORM (code 133): TRUE when its argument is such a polynomial
//     already canonical and every indeterminate in it evaluates to itself,
//     so that evaluating it again gives it back unchanged.
#pragma once

#include <cstdint>

namespace kai {

constexpr uint16_t kPolyMulCode = 132;
constexpr uint16_t kPolyFormCode = 133;

void register_poly_primitives();

}  // namespace kai
