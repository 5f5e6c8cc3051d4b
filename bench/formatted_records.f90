! 10**6 records of (I8,1X,A) written to a file in the current directory, then
! read back with the same format; with the argument "write" only written,
! with "skip" read back by READs without items (record loading alone).
program formatted_records
  integer :: i, n
  integer(kind=8) :: total
  character(len=11) :: text
  character(len=8) :: mode
  call get_command_argument(1, mode)
  open (10, file='records.dat', status='REPLACE')
  do i = 0, 999999
    write (10, '(I8,1X,A)') i, 'record text'
  end do
  close (10)
  if (mode == 'write') stop
  open (10, file='records.dat', status='OLD')
  total = 0
  do i = 0, 999999
    if (mode == 'skip') then
      read (10, '(I8,1X,A)')
      n = i
    else
      read (10, '(I8,1X,A)') n, text
    end if
    total = total + n
  end do
  close (10, status='DELETE')
  print '(I0)', total
end program
