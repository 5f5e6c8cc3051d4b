! The same work as f77_formatted.c under the GNU Fortran run time.
program f77_formatted
  implicit none
  character(len=16) :: part
  integer :: i, k, n, v(10)
  double precision :: x, y, total
  character(len=20) :: area
  part = ''
  if (command_argument_count() > 0) call get_command_argument(1, part)
  if (part == '' .or. part == 'write') then
    open(10, file='gf_records.dat', status='replace')
    do i = 0, 999999
      x = i * 1.000001d0 + 0.5d0
      y = i / 7.0d0
      write(10, '(1PE24.16,0PF12.3,I10)') x, y, i
    end do
    close(10)
  end if
  if (part == '' .or. part == 'read') then
    open(10, file='gf_records.dat', status='old')
    total = 0
    do i = 0, 999999
      read(10, '(1PE24.16,0PF12.3,I10)') x, y, n
      total = total + x + y + n
    end do
    print '(ES14.6)', total
    close(10)
  end if
  if (part == '' .or. part == 'ints') then
    open(10, file='gf_integers.dat', status='replace')
    do i = 0, 99999
      do k = 1, 10
        v(k) = i * 10 + k - 1
      end do
      write(10, '(10I8)') v
    end do
    close(10)
  end if
  if (part == '' .or. part == 'internal') then
    do i = 0, 999999
      x = i * 0.001d0
      write(area, '(F20.6)') x
    end do
    print '(A)', area
  end if
end program
