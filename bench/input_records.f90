! Reading back 10**6 records: "formatted" under (ES24.16,F12.3,I10), "list"
! list-directed (REAL*8, INTEGER).  Run once with "write" to make the files.
program input_records
  character(len=16) :: mode
  integer :: i, n
  double precision :: a, b, x, total
  mode = 'formatted'
  if (command_argument_count() > 0) call get_command_argument(1, mode)
  if (mode == 'write') then
    open (10, file='formatted.dat', status='REPLACE')
    open (11, file='list.dat', status='REPLACE')
    do i = 0, 999999
      x = i * 1.000001d0 + 0.5d0
      write (10, '(ES24.16,F12.3,I10)') x, x / 7.0d0, i
      write (11, *) x, i
    end do
    close (10)
    close (11)
    stop
  end if
  total = 0
  if (mode == 'formatted') then
    open (10, file='formatted.dat', status='OLD')
    do i = 0, 999999
      read (10, '(ES24.16,F12.3,I10)') a, b, n
      total = total + a + b + n
    end do
  else
    open (10, file='list.dat', status='OLD')
    b = 0
    do i = 0, 999999
      read (10, *) a, n
      total = total + a + n
    end do
  end if
  close (10)
  print '(ES14.6)', total
end program
