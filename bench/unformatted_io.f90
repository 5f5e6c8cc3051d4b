! Unformatted sequential WRITE then READ: "large" moves 10 records of 32 MB,
! "small" 10**6 records of 16 bytes.  Usage: gf_unformatted_io large|small FILE
program unformatted_io
  implicit none
  character(len=4096) :: kind, file
  integer, allocatable :: a(:)
  integer :: n, records, r, i
  integer(8) :: total
  call get_command_argument(1, kind)
  call get_command_argument(2, file)
  if (kind == 'large') then
    n = 8 * 1024 * 1024
    records = 10
  else
    n = 4
    records = 1000000
  end if
  allocate(a(n))
  a = (/ (i, i = 0, n - 1) /)
  open(10, file=file, form='unformatted', status='replace')
  do r = 0, records - 1
    a(1) = r
    write(10) a
  end do
  rewind(10)
  total = 0
  do r = 0, records - 1
    read(10) a
    total = total + a(1)
  end do
  close(10, status='delete')
  print '(i0)', total
end program unformatted_io
