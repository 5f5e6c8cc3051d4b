! 10**6 internal READs of one 20-character field under (F20.0).
program internal_read
  character(len=20) :: field = '     12345.678901234'
  double precision :: x, total
  integer :: i
  total = 0
  do i = 1, 1000000
    read (field, '(F20.0)') x
    total = total + x
  end do
  print '(ES14.6)', total
end program
