/* COMPLEX values as the run time passes them: real part first. */
#ifndef VEXIL_COMPLEX_TYPES_H
#define VEXIL_COMPLEX_TYPES_H

typedef struct f90_complex {
    float re, im;
} f90_complex;

typedef struct f90_dcomplex {
    double re, im;
} f90_dcomplex;

#endif
