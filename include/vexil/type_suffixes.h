/* The non-CHARACTER element types of vexil entry names: suffix and bytes per
 * element.  VEXIL_ELEMENT_TYPES(X) expands X(suffix, bytes) once per type, so
 * a family of type-suffixed entries is declared and defined from one list. */
#ifndef VEXIL_TYPE_SUFFIXES_H
#define VEXIL_TYPE_SUFFIXES_H

#define VEXIL_ELEMENT_TYPES(X) \
    X(i1, 1)                   \
    X(i2, 2)                   \
    X(i, 4)                    \
    X(r, 4)                    \
    X(d, 8)                    \
    X(c, 8)                    \
    X(dc, 16)                  \
    X(l1, 1)                   \
    X(l2, 2)                   \
    X(l, 4)

#endif
