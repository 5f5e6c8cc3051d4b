! 10**4 cycles of OPEN (STATUS='NEW') / WRITE / CLOSE on new files in the
! current directory, then OPEN / CLOSE (STATUS='DELETE') of each.
program open_close_cycles
  integer :: i
  character(len=16) :: name
  do i = 1, 10000
    write (name, '(A,I5.5,A)') 'f_', i, '.dat'
    open (10, file=name, status='NEW')
    write (10, '(A)') 'one line of text'
    close (10)
  end do
  do i = 1, 10000
    write (name, '(A,I5.5,A)') 'f_', i, '.dat'
    open (10, file=name, status='OLD')
    close (10, status='DELETE')
  end do
end program
