! 10**6 INTEGERs written under (10I8), ten to a record, to a file in the
! current directory.
program write_integers
  integer :: i, j
  open (10, file='write_integers.dat', status='REPLACE')
  do i = 0, 999999, 10
    write (10, '(10I8)') (j * 7 - 3000000, j = i, i + 9)
  end do
  close (10, status='DELETE')
end program
