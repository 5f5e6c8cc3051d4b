/* Fortran 77 run time: files and directories.
 *
 * Fortran entries: every argument by reference, CHARACTER lengths by value
 * after the other arguments; a CHARACTER function receives its result's
 * address and length first and returns the address.  LOGICAL results are
 * 1 or 0.  ERROR is INTEGER*2 (INTEGER*4 for FEXISTS#): 0, the host error
 * number, or 2 (empty name, not a directory, nothing matched), 9 (temporary
 * names exhausted), 15 (not a single drive letter), 34 (a result does not
 * fit, or more files than NMAX), 75 (a size beyond INTEGER*4).  Names lose
 * their trailing blanks; "/" is the only separator.
 *
 * File attributes: 0x10 directory, 0x01 the owner may not write, 0x80
 * neither.  Dates and times of a listing are packed as 16-bit words:
 * (year - 1980) * 512 + month * 32 + day and hour * 2048 + minute * 32 +
 * second / 2 of the local modification time (both 0 outside 1980-2107).
 */
#ifndef OMBRA_FILES_H
#define OMBRA_FILES_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API int32_t FEXISTS_h(const char *file, int32_t *error, int32_t file_len) RT_SYMBOL("FEXISTS#");
RT_API int32_t FILE_EXISTS_h(const char *file, int32_t file_len) RT_SYMBOL("FILE_EXISTS#");
/* Removes a file; a directory stays. */
RT_API void ERASE_h(const char *file, int16_t *error, int32_t file_len) RT_SYMBOL("ERASE#");
/* Never replaces FILE2: an existing FILE2 gives 17 and leaves both files. */
RT_API void RENAME_h(const char *file1, const char *file2, int16_t *error, int32_t file1_len,
                     int32_t file2_len) RT_SYMBOL("RENAME#");
RT_API void MKDIR_h(const char *directory, int16_t *error, int32_t directory_len) RT_SYMBOL("MKDIR#");
RT_API void FILE_SIZE_h(const char *file, int32_t *size, int16_t *error, int32_t file_len) RT_SYMBOL("FILE_SIZE#");
/* MODE is the mode word (0x4000 marks a directory); times are seconds since 1970. */
RT_API void FILEINFO_h(const char *file, int16_t *mode, int16_t *dev, int16_t *rdev, int16_t *nlink, int32_t *size,
                       int32_t *atime, int32_t *mtime, int32_t *ctime, int16_t *error,
                       int32_t file_len) RT_SYMBOL("FILEINFO#");
RT_API void SET_FILE_ATTRIBUTE_h(const char *file, const int16_t *attr, int16_t *error,
                                 int32_t file_len) RT_SYMBOL("SET_FILE_ATTRIBUTE#");
RT_API void GET_FILE_ATTRIBUTE_h(const char *file, int16_t *attr, int16_t *error,
                                 int32_t file_len) RT_SYMBOL("GET_FILE_ATTRIBUTE#");

/* Directories.  The current directory is given without a trailing "/" (the
 * root as blanks); names are case-sensitive. */
RT_API void CURRENT_DIR_h(char *directory, int16_t *error, int32_t directory_len) RT_SYMBOL("CURRENT_DIR#");
RT_API char *CURDIR_h(char *result, int32_t result_len) RT_SYMBOL("CURDIR#");
RT_API void ATTACH_h(const char *directory, int16_t *error, int32_t directory_len) RT_SYMBOL("ATTACH#");
/* There are no drives: a letter gives 19, anything else 15. */
RT_API void CHANGE_DRIVE_h(const char *drive, int16_t *error, int32_t drive_len) RT_SYMBOL("CHANGE_DRIVE#");
RT_API void RESOLVE_PATH_NAME_h(const char *name, char *out, int16_t *outlen, int16_t *error, int32_t name_len,
                                int32_t out_len) RT_SYMBOL("RESOLVE_PATH_NAME#");
/* RESOLVE_PATH_NAME#; an error ends the program through UNIXERR#. */
RT_API void FULL_PATH_NAME_h(const char *name, char *out, int32_t name_len, int32_t out_len) RT_SYMBOL("FULL_PATH_NAME#");
RT_API void DIRECTORY_NAME_h(const char *name, char *out, int16_t *error, int32_t name_len,
                             int32_t out_len) RT_SYMBOL("DIRECTORY_NAME#");
RT_API void LOCAL_FILE_NAME_h(const char *path, char *name, int32_t path_len, int32_t name_len) RT_SYMBOL("LOCAL_FILE_NAME#");

/* Temporary names F$000001, F$000002, ... not yet in use: in the current
 * directory, or in TMPDIR (else /tmp) with the suffix ".tmp". */
RT_API void TEMP_FILE_h(char *name, int16_t *error, int32_t name_len) RT_SYMBOL("TEMP_FILE#");
RT_API void TEMP_PATH_h(char *name, int16_t *error, int32_t name_len) RT_SYMBOL("TEMP_PATH#");

/* Listings of the files matching PATTERN in its directory, in byte order
 * of the names.  FILES# gives full names and properties of at most NMAX
 * files; GET_FILES# bare names, ERROR 34 when more than NMAX match. */
RT_API void FILES_h(const char *pattern, int16_t *n, const int16_t *nmax, char *names, int16_t *attr, int16_t *date,
                    int16_t *time, int32_t *size, int32_t pattern_len, int32_t names_len) RT_SYMBOL("FILES#");
RT_API void GET_FILES_h(const char *pattern, char *names, const int16_t *nmax, int16_t *n, int16_t *error,
                        int32_t pattern_len, int32_t names_len) RT_SYMBOL("GET_FILES#");
/* "*" any run, "?" any character, "[...]" a set ("!" first negates, "a-c" a range). */
RT_API int32_t WILDCHECK_h(const char *pattern, const char *name, int32_t pattern_len,
                           int32_t name_len) RT_SYMBOL("WILDCHECK#");
/* Blank runs reaching a tab stop (columns 9, 17, ...) become tabs; trailing blanks go. */
RT_API void COMPRESS_h(char *line, int16_t *n, int32_t line_len) RT_SYMBOL("COMPRESS#");
RT_API RT_NORETURN void DIRENT_h(void) RT_SYMBOL("DIRENT#");

/* C routines, arguments by value.  Search handles are 0 or greater, -1
 * when nothing (more) was found; destinations receive at most 259 bytes
 * and a NUL. */
RT_API int _file_status(const char *path, int16_t *mode, int16_t *dev, int16_t *rdev, int16_t *nlink, int32_t *size,
                        int32_t *atime, int32_t *mtime, int32_t *ctime);
/* 1 when the directory was made, else 0 and errno. */
RT_API int create_directory(const char *path, void *security_attributes);
RT_API int32_t __get_first_filename(const char *pattern, char *destination, int16_t *attr, int16_t *date,
                                    int16_t *time, int32_t *size);
RT_API int32_t __get_next_filename(char *destination, int32_t handle, int16_t *attr, int16_t *date, int16_t *time,
                                   int32_t *size);
RT_API int32_t __get_first_file_name(const char *pattern, char *destination);
RT_API int32_t __get_next_file_name(char *destination, int32_t handle);
RT_API int32_t __close_get_next(int32_t handle);
RT_API int getfirstfilename(const char *pattern, char *destination);
RT_API int getnextfilename(char *destination);
RT_API int getdents_(void);

RT_END_DECLS

#endif
