! Console lines: "getcl" reads standard input with READ (*, '(A)') to its
! end, "cou" prints 10**6 text lines, "print" 10**6 integers, one a line.
program console_lines
  character(len=16) :: mode
  character(len=80) :: line
  integer :: i, ios, lines, total
  mode = 'getcl'
  if (command_argument_count() > 0) call get_command_argument(1, mode)
  if (mode == 'getcl') then
    lines = 0
    total = 0
    do
      read (*, '(A)', iostat=ios) line
      if (ios /= 0) exit
      lines = lines + 1
      total = total + len_trim(line)
    end do
    write (0, *) lines, total
  else if (mode == 'cou') then
    do i = 1, 1000000
      print '(A)', 'A line of console output, forty chars..'
    end do
  else
    do i = 0, 999999
      print '(I0)', i
    end do
  end if
end program console_lines
