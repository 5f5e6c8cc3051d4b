! 1000 records of 1000 characters written, then 10^4 READ/BACKSPACE pairs,
! moving one record on every tenth pair.
program f77_backspace
  implicit none
  character(len=1000) :: record
  integer :: i, total
  open (10, file='f77_backspace.dat', form='formatted')
  do i = 0, 999
    record = repeat(achar(iachar('a') + mod(i, 26)), 1000)
    write (10, '(A)') record
  end do
  rewind (10)
  total = 0
  do i = 0, 9999
    read (10, '(A)') record
    total = total + iachar(record(1:1))
    if (mod(i, 10) /= 9) backspace (10)
  end do
  print *, total
  close (10)
end program f77_backspace
