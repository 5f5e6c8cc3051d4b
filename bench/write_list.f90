! 10**6 list-directed records of (REAL*8, INTEGER) written to a file in the
! current directory.
program write_list
  integer :: i
  double precision :: x
  open (10, file='write_list.dat', status='REPLACE')
  do i = 0, 999999
    x = i * 1.2345678901234567d0 + 0.1d0
    write (10, *) x, i
  end do
  close (10, status='DELETE')
end program
