! 10**6 records of (ES24.16,F12.3,I10) written to a file in the current
! directory.
program write_formatted
  integer :: i
  double precision :: x
  open (10, file='write_formatted.dat', status='REPLACE')
  do i = 0, 999999
    x = i * 1.2345678901234567d0 + 0.1d0
    write (10, '(ES24.16,F12.3,I10)') x * 1.0d-3, x, i
  end do
  close (10, status='DELETE')
end program
