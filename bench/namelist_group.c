/* NAMELIST WRITE and READ of a group of 100 objects: 99 scalars and one
 * REAL*8 array of 10^5 elements, ten times each way. */
#include <stdio.h>
#include <stdlib.h>

#include "bench_support.h"
#include "vexil/namelist.h"

/* Describes the scalars and the array to the run time through tables of pointers, then in each
   round writes the group to a file and reads it back into the same variables. The values therefore
   pass from one round to the next through the text of the file. */
enum { kScalars = 99, kArray = 100000, kRounds = 10 };

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    static int32_t scalars[kScalars];
    static double array[kArray];
    static char names[kScalars][8];
    static namelist_object objects[kScalars + 1];
    static const namelist_object *list[kScalars + 1];
    namelist_shape shape = {8, 1, {{kArray, 1}}};
    for (int k = 0; k < kScalars; ++k) {
        scalars[k] = k * 37;
        snprintf(names[k], sizeof names[k], "V%d", k);
        objects[k] = (namelist_object){names[k], &scalars[k], NULL, NML_INTEGER, 0, NULL};
        list[k] = &objects[k];
    }
    for (int k = 0; k < kArray; ++k) array[k] = k * 0.25;
    objects[kScalars] = (namelist_object){"BIG", array, &shape, NML_DOUBLE, 0, NULL};
    list[kScalars] = &objects[kScalars];
    namelist_group group = {"GROUP", list, kScalars + 1};
    double sum = 0;
    for (int round = 0; round < kRounds; ++round) {
        bench_open(10, "group.nml", "REPLACE");
        f90_writen(10, &group, 0);
        f90_close(10, NULL, 0, 0);
        /* The unit is connected anew so that the READ starts at the front of the file just
           written. */
        bench_open(10, "group.nml", "OLD");
        f90_readn(10, &group, 0);
        f90_close(10, NULL, 0, 0);
        /* The last element is 99999 * 0.25 = 24999.75, so ten intact rounds print 249997.500. */
        sum += array[kArray - 1];
    }
    printf("%.3f\n", sum);
    f90_finish(0);
}
